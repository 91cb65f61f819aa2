// libFuzzer target: the command line. Arguments are the input split at zero bytes; any of
// them must give options or an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::string error;
  const auto options = app::ParseOptions(args, error);
  if (!options && error.empty()) __builtin_trap();
  return 0;
}
