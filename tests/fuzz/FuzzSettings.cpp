// libFuzzer target: the settings database. The input is the file found at start; the store
// must open it (or set it aside), take a write, and give that write back after reopening.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/settings/SettingsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = FuzzScratchFolder("settings");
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
