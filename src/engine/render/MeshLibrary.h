#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

class Resources;

// Every mesh a MeshRenderer can name: the procedural primitives, and models
// made of primitive parts (content/Models/<Name>.json, named "Models/<Name>").
// Each is built once and kept.
class MeshLibrary {
 public:
  explicit MeshLibrary(Resources* resources) : resources_(resources) {}

  // Null for an unknown name or a broken model file (reported once through onProblem).
  const MeshData* Find(const std::string& name);
  // A model found here as its small round parts are drawn where few pixels show them (see
  // ModelFromJson's `coarse`), built once; `mesh` itself when it is no model or has no such part.
  const MeshData* Coarse(const MeshData* mesh);
  // Not the game's log: drawing must leave the trace as it is without drawing.
  std::function<void(const std::string&)> onProblem;

  // A model file: {"parts": [{"mesh": "Box", "position": [x, y, z], "rotation": [degrees],
  // "scale": [x, y, z], "color": [r, g, b] or "material"}]}; a part without a colour takes the material.
  // Throws ContentError naming the file and the part. `coarse`: round parts under
  // kFullDetailSize across get fewer sides the smaller they are (a share of the sides that
  // goes with the square root of their size, down to two fifths).
  static MeshData ModelFromJson(const std::string& path, const nlohmann::json& j, bool coarse = false);
  static constexpr float kFullDetailSize = 0.4f;  // model units

 private:
  Resources* resources_;
  std::map<std::string, std::unique_ptr<MeshData>, std::less<>> meshes_;  // null: known to be missing
  std::map<const MeshData*, std::string> modelNames_;                     // of the models in meshes_
  std::map<const MeshData*, std::unique_ptr<MeshData>> coarse_;           // null: the same as the model
};

}  // namespace engine
