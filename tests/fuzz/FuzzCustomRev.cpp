// libFuzzer target: the remote "custom_rev" text, read in either regional number format. A text
// reads the same under ',' as its twin with the separators swapped reads under '.', and a text
// holding the other separator is never a number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string swapped = text;
  for (char& c : swapped) c = c == ',' ? '.' : c == '.' ? ',' : c;
  const auto comma = engine::ParseNumber(text, ',');
  const auto point = engine::ParseNumber(swapped, '.');
  if (comma != point) __builtin_trap();
  if (comma && text.find('.') != std::string::npos) __builtin_trap();
  return 0;
}
