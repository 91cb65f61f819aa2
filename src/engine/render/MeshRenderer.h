#pragma once
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a mesh of its object with a material. `mesh` names a procedural
// primitive ("Box", "Cylinder", ...) or a model resource ("Models/Car");
// an empty name draws nothing. A mesh made at run time goes in `customMesh`
// and is drawn instead; bump its `version` after changing it.
class MeshRenderer : public Component {
  SINKHOLE_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "Box";
  std::shared_ptr<Material> sharedMaterial;
  std::shared_ptr<Mesh> customMesh;
  bool castShadows = true;

  static void Describe(ComponentTypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows);
  }
};

}  // namespace engine
