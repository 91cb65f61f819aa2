/*
 * Builds the meshes that the content folder refers to. It walks the JSON files, collects mesh
 * names in a set and asks one MeshLibrary for each, while problems met on the way are gathered
 * through the library's callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/render/MeshLibrary.h"

namespace {

namespace fs = std::filesystem;

// Every mesh a content file names, so a misspelt model shows up here and not as a missing prop on screen.
TEST(ContentMeshes, EveryNamedMeshAndEveryModelFileBuilds) {
  engine::ComponentRegistry registry;
  engine::Resources resources(SINKHOLE_TEST_CONTENT_DIR, registry);
  engine::MeshLibrary meshes(&resources);
  std::vector<std::string> problems;
  meshes.onProblem = [&](const std::string& line) { problems.push_back(line); };

  std::set<std::string> named;
  // Held in a std::function so that it can call itself by name for nested objects and arrays.
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "MeshRenderer" && j.contains("mesh") && j["mesh"].is_string())
        named.insert(j["mesh"].get<std::string>());
      for (const auto& item : j.items()) visit(item.value());
    } else if (j.is_array()) {
      for (const auto& item : j) visit(item);
    }
  };
  for (const auto& entry : fs::recursive_directory_iterator(SINKHOLE_TEST_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    // With exceptions off, a file that does not parse gives a discarded value, neither object nor
    // array, which visit passes over.
    visit(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false));
    const fs::path relative = fs::relative(entry.path(), SINKHOLE_TEST_CONTENT_DIR);
    // Models/Car.json becomes Models/Car, so a model that no content names is built too.
    if (relative.begin()->string() == "Models") named.insert((relative.parent_path() / relative.stem()).string());
  }
  // A scan that found no models would otherwise pass with nothing to check.
  EXPECT_TRUE(named.count("Models/Car")) << "the level props are drawn as models";
  for (const std::string& name : named) {
    if (name.empty()) continue;  // drawn from a run-time mesh
    EXPECT_NE(meshes.Find(name), nullptr) << name;
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
