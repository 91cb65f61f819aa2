#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {
class GameApp;
// One line for each skin button whose object name is a key the game already stores
// something else under (the name is where the skin's ownership is kept).
std::vector<std::string> SkinKeyProblems(const engine::World& world, const std::string& where);
// Loads every scene and template and checks every field and reference.
// Returns one line per problem.
std::vector<std::string> VerifyContent(GameApp& app);
}  // namespace app
