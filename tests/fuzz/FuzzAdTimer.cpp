// libFuzzer target: the remote "adtimer" text, read as a 64-bit whole number the way the game
// applies it. What reads as a number is what its digits say: written out again it reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto seconds = engine::ParseWholeNumber(text);
  if (!seconds) return 0;
  if (engine::ParseWholeNumber(std::to_string(*seconds)) != seconds) __builtin_trap();
  // Any digit in the text: a whole number has at least one.
  if (text.find_first_of("0123456789") == std::string_view::npos) __builtin_trap();
  return 0;
}
