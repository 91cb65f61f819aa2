/*
 * Turns mesh names into triangle data and keeps the result. Find tries the procedural primitives
 * first and then, for names under Models/, has the JSON loaded and ModelFromJson bake its parts
 * into one MeshData. Such models are also remembered by address, which is how Coarse gets from a
 * mesh pointer back to the file it rebuilds with fewer sides. The library's maps own the meshes,
 * so callers hold plain pointers into them.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

// The size test must come before the element tests: indexing a const JSON array does no bounds
// check of its own. Whole numbers pass too, since is_number covers both kinds.
glm::vec3 ReadVec3(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw ContentError(where + ": expected an array of 3 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

MeshData MeshLibrary::ModelFromJson(const std::string& path, const nlohmann::json& j, bool coarse) {
  const std::string file = "content/" + path + ".json";
  if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
    throw ContentError(file + ": expected an object with a \"parts\" array");
  // A misspelt key stops the load instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "parts") throw ContentError(file + ": " + it.key() + ": unknown key");
  MeshData model;
  int index = 0;
  for (const auto& part : j["parts"]) {
    const std::string where = file + ": part " + std::to_string(index++);
    if (!part.is_object() || !part.contains("mesh") || !part["mesh"].is_string())
      throw ContentError(where + ": expected an object with a \"mesh\" text");
    const std::string name = part["mesh"].get<std::string>();
    glm::vec3 position(0.f), rotation(0.f), scale(1.f);
    glm::vec4 color(1.f);  // alpha 1: the material's colour
    for (auto it = part.begin(); it != part.end(); ++it) {
      const std::string& key = it.key();
      if (key == "mesh") continue;
      if (key == "position")
        position = ReadVec3(*it, where + ": position");
      else if (key == "rotation")
        rotation = ReadVec3(*it, where + ": rotation");
      else if (key == "scale")
        scale = ReadVec3(*it, where + ": scale");
      else if (key == "color") {
        if (it->is_string() && it->get<std::string>() == "material") continue;
        // Alpha 0 flags a colour of the part's own; it is not an opacity.
        color = glm::vec4(ReadVec3(*it, where + ": color (or \"material\")"), 0.f);
      } else {
        throw ContentError(where + ": " + key + ": unknown key");
      }
    }
    // Sides fall off with the square root of the size: a crab's body keeps its roundness
    // where its eyes become the fewest faces that still read as balls.
    const float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // A ball 0.1 across gives sqrt(0.1 / 0.4) = 0.5, so a Sphere drops from 10 sides and 6 bands
    // to 5 and 3. The floor of 0.4 is reached at size 0.064.
    const float detail = coarse ? std::max(0.4f, std::sqrt(std::min(size / kFullDetailSize, 1.f))) : 1.f;
    const auto primitive = MakePrimitive(name, detail);
    if (!primitive) throw ContentError(where + ": mesh: no primitive named " + name);
    // Applied right to left: scale, then rotate, then move, so the scale follows the part's own
    // axes.
    const glm::mat4 placement = glm::translate(glm::mat4(1.f), position) *
                                glm::mat4_cast(Transform::EulerToQuat(rotation)) * glm::scale(glm::mat4(1.f), scale);
    model.Append(*primitive, placement, color);
  }
  return model;
}

const MeshData* MeshLibrary::Find(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
  std::unique_ptr<MeshData> mesh;
  if (auto primitive = MakePrimitive(name)) {
    mesh = std::make_unique<MeshData>(std::move(*primitive));
  } else if (name.starts_with("Models/") && resources_) {
    try {
      mesh = std::make_unique<MeshData>(ModelFromJson(name, resources_->LoadJson(name)));
      // Moving the unique_ptr into meshes_ below leaves the MeshData where it is, so this address
      // stays a valid key.
      modelNames_[mesh.get()] = name;
    } catch (const ContentError& e) {
      if (onProblem)
        for (const auto& line : e.lines) onProblem(line);
    }
  } else if (onProblem) {
    onProblem("MeshRenderer: no mesh named " + name);
  }
  // Failures are stored as null as well, so a broken file is neither read nor reported again on
  // later calls.
  return (meshes_[name] = std::move(mesh)).get();
}

const MeshData* MeshLibrary::Coarse(const MeshData* mesh) {
  const auto name = modelNames_.find(mesh);
  if (name == modelNames_.end() || !resources_) return mesh;
  // The null entry goes in before the build, so a failed or pointless rebuild is not tried again.
  auto [it, inserted] = coarse_.try_emplace(mesh);
  if (inserted) {
    try {
      MeshData coarse = ModelFromJson(name->second, resources_->LoadJson(name->second), /*coarse=*/true);
      // A model made only of boxes comes out with as many indices as before; the copy is dropped
      // and the full mesh serves.
      if (coarse.indices.size() < mesh->indices.size()) it->second = std::make_unique<MeshData>(std::move(coarse));
    } catch (const ContentError&) {
      // It was read once already; should it fail now, the model is drawn as it is.
    }
  }
  return it->second ? it->second.get() : mesh;
}

}  // namespace engine
