// libFuzzer target: the settings database. The input is the file found at start; the store
// must open it (or set it aside), take a write, and give that write back after reopening.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// In memory where the machine has a memory file system: the store syncs every write, and a
// synced write to a real disk costs more than all the rest of an execution.
fs::path ScratchFolder() {
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  const fs::path parent = fs::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
  return parent / ("sinkhole-fuzz-settings-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = ScratchFolder();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::ofstream(dir / "settings.sqlite", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  {
    auto store = engine::SettingsStore::Open(dir, nullptr);
    store->SetInt("Level", 7);
    store->SetString("revenue_add", "0.25");
  }
  auto store = engine::SettingsStore::Open(dir, nullptr);
  if (store->GetInt("Level") != 7 || store->GetString("revenue_add") != "0.25") __builtin_trap();
  fs::remove_all(dir, ec);  // nothing left behind in memory after the last input
  return 0;
}
