// libFuzzer target: the stored app-open revenue total ("revenue_add"), read as the game reads
// it back (the invariant number format). What reads as a number is finite, and the text the
// game writes for it reads back as the same double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto total = engine::ParseNumber(text);
  if (!total) return 0;
  if (!std::isfinite(*total)) __builtin_trap();
  const auto again = engine::ParseNumber(engine::ShortestText(*total));
  if (!again || *again != *total) __builtin_trap();
  return 0;
}
