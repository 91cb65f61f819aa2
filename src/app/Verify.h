#pragma once
#include <string>
#include <vector>

namespace app {
class GameApp;
// Loads every scene and template and checks every field and reference.
// Returns one line per problem.
std::vector<std::string> VerifyContent(GameApp& app);
}  // namespace app
