#pragma once
// A fresh folder for one fuzz target's files, in memory where the machine has a memory file
// system: the settings store syncs every write, and a synced write to a real disk costs more
// than the rest of an execution.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path FuzzScratchFolder(const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  const fs::path parent = fs::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
  return parent / ("sinkhole-fuzz-" + target + "-" + std::to_string(getpid()));
}
