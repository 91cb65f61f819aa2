#include "engine/content/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/content/Instantiation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

Resources::Resources(std::filesystem::path contentRoot, const ComponentRegistry& registry)
    : root_(std::move(contentRoot)), registry_(registry) {}

Resources::~Resources() = default;

bool Resources::Exists(const std::string& resourcePath) const {
  return std::filesystem::is_regular_file(root_ / (resourcePath + ".json"));
}

std::string Resources::DisplayName(const std::string& resourcePath) const {
  return "content/" + resourcePath + ".json";
}

const nlohmann::json& Resources::LoadJson(const std::string& resourcePath) {
  if (auto it = json_.find(resourcePath); it != json_.end()) return it->second;
  const auto file = root_ / (resourcePath + ".json");
  std::ifstream in(file);
  if (!in) throw ContentError(resourcePath + ": no such resource (" + DisplayName(resourcePath) + ")");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return json_[resourcePath] = nlohmann::json::parse(buffer.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(DisplayName(resourcePath) + ": malformed JSON: " + e.what());
  }
}

std::vector<GameObject*> Resources::Instantiate(World& world, const std::string& resourcePath, Transform* parent) {
  const json& data = LoadJson(resourcePath);
  Instantiation inst(*this, world, DisplayName(resourcePath));
  world.BeginBatch();
  inst.CreateAll(data, parent);
  inst.BindAll();
  if (!inst.problems.empty()) {
    for (GameObject* root : inst.roots()) world.DestroyImmediate(*root);
    world.EndBatch();
    throw ContentError(inst.problems);
  }
  world.EndBatch();
  return inst.roots();
}

std::vector<std::string> Resources::Validate(World& world, const std::string& resourcePath, Transform* parent) {
  try {
    const json& data = LoadJson(resourcePath);
    Instantiation inst(*this, world, DisplayName(resourcePath));
    world.BeginBatch();
    inst.CreateAll(data, parent);
    inst.BindAll();
    for (GameObject* root : inst.roots()) world.DestroyImmediate(*root);
    world.EndBatch();
    return inst.problems;
  } catch (const ContentError& e) {
    return e.lines;
  }
}

}  // namespace engine
