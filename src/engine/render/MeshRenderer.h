#pragma once
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a mesh of its object with a material. `mesh` names a procedural
// primitive ("Box", "Cylinder", ...) or a model resource.
class MeshRenderer : public Component {
  SINKHOLE_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "Box";
  std::shared_ptr<Material> sharedMaterial;

  static void Describe(ComponentTypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::sharedMaterial);
  }
};

}  // namespace engine
