// libFuzzer target: scenario files (--script). Any input must give a scenario or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/automation/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto scenario = engine::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!scenario && error.empty()) __builtin_trap();
  return 0;
}
