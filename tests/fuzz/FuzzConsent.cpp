// libFuzzer target: the consent purpose string. The input is what the consent SDK stores as
// "IABTCF_PurposeConsents": stored in the shared preferences, read back after reopening (as
// written when it is UTF-8), then copied into the 11 slots and decided on as the game does.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/consent/UmpManager.h"
#include "sdk/SharedPreferences.h"

namespace fs = std::filesystem;

namespace {

bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

// The run's one folder, in memory where a memory file system exists (every write is synced to
// its disk), removed at exit. Each input's write replaces the file whole.
struct Folder {
  fs::path path;
  Folder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / ("sinkhole-fuzz-consent-" + std::to_string(getpid()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  const fs::path file = folder.path / sdk::SharedPreferences::kFileName;
  const std::string written(reinterpret_cast<const char*>(data), size);
  if (!sdk::SharedPreferences(file).SetString(game::UmpManager::kPurposeConsentsKey, written)) __builtin_trap();
  const auto read = sdk::SharedPreferences(file).GetString(game::UmpManager::kPurposeConsentsKey);
  if (!read || (IsUtf8(written) && *read != written)) __builtin_trap();

  std::array<char, game::UmpManager::kPurposeCount> slots;
  slots.fill('x');
  game::UmpManager::CopyPurposes(*read, slots);
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] != (i < read->size() ? (*read)[i] : '0')) __builtin_trap();
  for (const char previous : {'\0', '0', '1'}) {
    const char decision = game::UmpManager::Decide(slots, previous);
    if (decision != '1' && decision != '0' && decision != previous) __builtin_trap();
  }
  return 0;
}
