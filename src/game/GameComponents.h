#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {
// Every component type of the game.
void RegisterGameComponents(engine::ComponentRegistry& registry);
}  // namespace game
