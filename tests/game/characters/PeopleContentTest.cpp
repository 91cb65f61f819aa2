/*
 * Checks shipped content rather than code: it walks the objects of each level file and tests that
 * people's animator controllers suit them. A placed prefab is first expanded into the object it
 * makes, then its components tell whether it is a person and which controllers it can play. Those
 * are loaded through the engine's resources and compared with the behaviour's parameters and with
 * the names found below the person. Failure messages carry the level file, the person's name and
 * the controller, which leads straight to the content to correct.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gathers the names of all descendants, at any depth. The object's own name is left out, and equal
// names merge into one entry.
void CollectNames(const json& object, std::set<std::string>& names) {
  for (const json& child : object.value("children", json::array())) {
    names.insert(child.value("name", ""));
    CollectNames(child, names);
  }
}

// Gives the first component of the type, or null. The pointer leads into the object passed in, so
// that object must outlive it.
const json* ComponentOf(const json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const json& c : *components)
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// A placed prefab instance as the object it makes: its prefab's top object with the
// instance's name and the component fields it sets on that object ("Animator.controller").
json Expanded(const json& object) {
  if (!object.contains("prefab")) return object;
  const fs::path file = fs::path(SINKHOLE_TEST_CONTENT_DIR) / (object["prefab"].get<std::string>() + ".json");
  json made = json::parse(std::ifstream(file))["objects"][0];
  // The instance's name wins, and the prefab's own name stays when the instance has none.
  made["name"] = object.value("name", made.value("name", ""));
  const auto set = object.find("set");
  if (set == object.end()) return made;
  for (auto it = set->begin(); it != set->end(); ++it) {
    const std::string& key = it.key();
    const size_t dot = key.find('.');
    // Keys with a colon or without a dot do not name a field of the top object's components, so
    // they are left out. "Animator.controller" splits at its first dot into the type "Animator"
    // and the field "controller".
    if (key.find(':') != std::string::npos || dot == std::string::npos) continue;
    for (json& c : made["components"])
      if (c.value("type", "") == key.substr(0, dot)) c[key.substr(dot + 1)] = *it;
  }
  return made;
}

// The people in the levels play controllers that fit them: the parameters the
// behaviour sets exist with their types, and every bone a controller drives is in the rig.
TEST(PeopleContent, EveryPersonsControllersFitItsBehaviourAndRig) {
  engine::ComponentRegistry registry;
  engine::Resources resources(SINKHOLE_TEST_CONTENT_DIR, registry);
  // Loads every controller in the folder, so a broken one is reported even if no person plays it.
  for (const auto& entry : fs::directory_iterator(fs::path(SINKHOLE_TEST_CONTENT_DIR) / "Animators"))
    EXPECT_NO_THROW(resources.LoadAsset<engine::AnimatorController>("Animators/" + entry.path().stem().string()))
        << entry.path();

  auto hasParameter = [](const engine::AnimatorController& c, const char* name, engine::AnimatorParameterType type) {
    const int i = c.FindParameter(name);
    return i >= 0 && c.parameters[i].type == type;
  };
  int people = 0;
  // A std::function, because the lambda calls itself for the children.
  std::function<void(const json&, const std::string&)> visit = [&](const json& placed, const std::string& file) {
    // Kept in a local because the component pointers below lead into it.
    const json object = Expanded(placed);
    const json* character = ComponentOf(object, "Character");
    const json* simple = ComponentOf(object, "SimpleCharacter");
    if (character || simple) {
      ++people;
      const std::string who = file + ": " + object.value("name", "");
      std::vector<std::string> controllers;
      if (const json* animator = ComponentOf(object, "Animator"))
        controllers.push_back((*animator)["controller"]["asset"]);
      if (const json* change = ComponentOf(object, "ChangeAnimator"))
        for (const json& a : (*change)["anims"]) controllers.push_back(a["asset"]);
      // Must stay the last one added: the Float check below recognises the swapped-in controller
      // by its final place in the list.
      if (simple) controllers.push_back((*simple)["controller"]["asset"]);
      EXPECT_FALSE(controllers.empty()) << who;
      std::set<std::string> bones;
      CollectNames(object, bones);
      for (size_t i = 0; i < controllers.size(); ++i) {
        const auto c = resources.LoadAsset<engine::AnimatorController>(controllers[i]);
        // A Character sets "Run" and fires "Float" on whatever it plays; a SimpleCharacter fires "Float" on the one it
        // swaps in.
        if (character) {
          EXPECT_TRUE(hasParameter(*c, "Run", engine::AnimatorParameterType::Bool)) << who << " " << controllers[i];
        }
        // With an Animator and a SimpleCharacter the list has two entries: index 0 may lack Float,
        // index 1 may not. For a Character every entry needs it.
        if (character || i + 1 == controllers.size()) {
          EXPECT_TRUE(hasParameter(*c, "Float", engine::AnimatorParameterType::Trigger))
              << who << " " << controllers[i];
        }
        for (const auto& state : c->states)
          for (const auto& channel : state.channels)
            EXPECT_TRUE(bones.count(channel.bone)) << who << " " << controllers[i] << " drives " << channel.bone;
      }
    }
    for (const json& child : object.value("children", json::array())) visit(child, file);
  };
  for (const auto& entry : fs::directory_iterator(fs::path(SINKHOLE_TEST_CONTENT_DIR) / "Levels")) {
    // rfind from position 0 is a prefix test, so other files in the folder are passed over.
    if (entry.path().stem().string().rfind("Level_", 0) != 0) continue;
    const json level = json::parse(std::ifstream(entry.path()));
    for (const json& root : level["objects"]) visit(root, entry.path().filename().string());
  }
  // Without this the test would pass with nothing checked if no person were recognised.
  EXPECT_GT(people, 0) << "the levels place people";
}

}  // namespace
