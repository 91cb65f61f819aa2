/*
 * Runs app::Main and exits with its result.
 */
#include "app/Main.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Leaves out argv[0], which goes separately.
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Main(args, argv[0]);
}
