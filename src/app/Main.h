#pragma once
#include <string>
#include <vector>

namespace app {
// The whole command line: parses, sets up and runs the chosen command.
int Main(const std::vector<std::string>& args, const char* argv0);
}  // namespace app
