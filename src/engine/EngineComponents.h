#pragma once

namespace engine {
class ComponentRegistry;
// Every component type the engine itself provides.
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
