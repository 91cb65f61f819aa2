/*
 * Instantiates the managers' template once, marks each root to survive scene loads and remembers
 * the roots so that later calls do nothing.
 */
#include "game/flow/PersistentManagers.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {
// The spawned roots; references go empty when their world ends.
std::vector<engine::Ref<engine::GameObject>>& Spawned() {
  // Shared by all instances of the component, so a copy in a reloaded scene sees what an earlier
  // one spawned.
  static std::vector<engine::Ref<engine::GameObject>> spawned;
  return spawned;
}
}  // namespace

void PersistentManagers::Awake() {
  Spawn(world(), templatePath);
}

void PersistentManagers::Spawn(engine::World& world, const std::string& templatePath) {
  // One surviving root is enough to skip spawning.
  for (const auto& root : Spawned())
    if (root) return;
  Spawned().clear();
  if (!world.resources) return;
  try {
    for (engine::GameObject* root : world.resources->Instantiate(world, templatePath)) {
      world.KeepAcrossLoads(*root);
      Spawned().push_back(root);
    }
  } catch (const engine::ContentError& e) {
    for (const auto& line : e.lines) engine::Log::Write(line);
  }
}

}  // namespace game
