// libFuzzer target: sim files (--sim), as the game reads them: the JSON text, then each section.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/JsonText.h"
#include "engine/device/DeviceSim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto sim = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!sim) return error.empty() ? (__builtin_trap(), 0) : 0;
  if (!sim->is_object() || !sim->contains("device")) return 0;
  const auto device = engine::ParseDeviceSim((*sim)["device"], error);
  if (!device && error.empty()) __builtin_trap();
  return 0;
}
