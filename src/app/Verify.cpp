/*
 * Gathers content problems as lines of text instead of stopping at the first. VerifyContent
 * validates the persistent template and the scenes, then loads GamePlay into the app's world, and
 * only with that scene in place checks the skin buttons and the level templates. A missing or
 * unloadable GamePlay scene ends the check early with what was found so far, since the later
 * checks rely on it.
 */
#include "app/Verify.h"

#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDefinition.h"
#include "game/flow/PersistentManagers.h"
#include "game/flow/PrefsKeys.h"
#include "game/skins/SkinButton.h"

namespace app {

std::vector<std::string> SkinKeyProblems(const engine::World& world, const std::string& where) {
  std::vector<std::string> problems;
  for (engine::GameObject* root : world.RootObjects())
    for (const game::SkinButton* b : root->GetComponentsInChildren<game::SkinButton>(true)) {
      const std::string& name = b->gameObject().name;
      // Ownership saved under such a name would share its entry with the other setting, and each
      // would overwrite the other.
      if (game::keys::IsStoredKey(name))
        problems.push_back(where + ": " + b->gameObject().Path() +
                           ": a skin button's name is where its skin's ownership is stored, and \"" + name +
                           "\" is already a stored-settings key");
    }
  return problems;
}

std::vector<std::string> VerifyContent(GameApp& app) {
  engine::World& world = app.world();
  engine::Resources& resources = *world.resources;
  std::vector<std::string> problems;
  auto add = [&](const std::vector<std::string>& lines) {
    problems.insert(problems.end(), lines.begin(), lines.end());
  };

  add(resources.Validate(world, game::PersistentManagers::kTemplate));
  const auto scenes = world.scenes().sceneList();
  for (const auto& name : scenes) add(resources.Validate(world, "Scenes/" + name));

  // Level templates point at objects of the gameplay scene, so check them with it loaded.
  const int gameplay = world.scenes().IndexOf("GamePlay");
  if (gameplay < 0) {
    problems.push_back("content/Scenes/SceneList.json: no scene named GamePlay");
    return problems;
  }
  try {
    // Loading changes the world for real: the skin button check below walks the objects it
    // creates.
    world.scenes().LoadNow(gameplay);
  } catch (const engine::ContentError& e) {
    add(e.lines);
    return problems;
  }
  add(SkinKeyProblems(world, resources.DisplayName("Scenes/GamePlay")));
  for (int n = 1; n <= game::GameManager::kTemplateCount; ++n) {
    const std::string path = "Levels/Level_" + std::to_string(n);
    // The count shows whether Validate reported anything. If it goes from 3 to 5, the template is
    // already known to be wrong and the check of its structure is skipped.
    const auto before = problems.size();
    add(resources.Validate(world, path));
    if (problems.size() != before) continue;
    // Every level needs its definition on the root object.
    const auto& data = resources.LoadJson(path);
    bool hasDefinition = false;
    // With no object or more than one, `hasDefinition` stays false, so a wrong number of roots and
    // a missing definition give the same message.
    if (data["objects"].size() == 1)
      for (const auto& c : data["objects"][0].value("components", nlohmann::json::array()))
        hasDefinition = hasDefinition || c.value("type", "") == game::LevelDefinition::kTypeName;
    if (!hasDefinition)
      problems.push_back(resources.DisplayName(path) + ": expected one root object with a LevelDefinition");
  }
  return problems;
}

}  // namespace app
