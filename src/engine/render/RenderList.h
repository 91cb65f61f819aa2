#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

class World;
class Camera;
class MeshLibrary;
class ParticleSystem;
class SpriteRenderer;
class GameObject;
struct Mesh;
struct Material;

struct DrawInstance {
  glm::mat4 model;
  glm::vec4 color;  // the material's colour (or a particle's)
};

// Instances of one mesh that share everything but placement and colour: one
// instanced draw call. Exactly one of `mesh` and `custom` is set.
struct DrawBatch {
  const MeshData* mesh = nullptr;
  std::shared_ptr<const Mesh> custom;  // held for the frame: its renderer may swap it out meanwhile
  std::string texture;
  float tiles = 0.f;
  bool castShadows = true;
  bool unlit = false;
  bool transparent = false;
  std::vector<DrawInstance> instances;
};

struct Label {
  glm::vec3 position;
  std::string text;
  float size = 1.f;
  glm::vec4 color{1.f};
};

// What one frame draws, gathered in one walk over the active objects: mesh
// renderers grouped into batches by mesh, texture and pass, text labels,
// particle systems and the main camera. Batches keep their storage from frame
// to frame, so a steady scene allocates nothing.
class RenderList {
 public:
  void Collect(World& world, MeshLibrary& meshes);

  const std::vector<DrawBatch*>& batches() const { return active_; }
  // A batch of the renderer's own (particles): unlit and casting no shadow.
  DrawBatch& EffectBatch(const MeshData* mesh);
  const std::vector<Label>& labels() const { return labels_; }
  const std::vector<const ParticleSystem*>& particleSystems() const { return particleSystems_; }
  // Sprite renderers with a picture and a visible colour, in scene order.
  const std::vector<const SpriteRenderer*>& sprites() const { return sprites_; }
  const Camera* camera() const { return camera_; }
  // World-space box around every shadow caster; false when there is none.
  bool CasterBounds(glm::vec3& min, glm::vec3& max) const;
  int instanceCount() const;

 private:
  using Key = std::tuple<const void*, std::string, float, bool, bool, bool>;
  DrawBatch& BatchFor(const MeshData* mesh, const std::shared_ptr<Mesh>& custom, const Material* material, bool shadows,
                      bool transparent, bool unlit = false);
  void Visit(const GameObject& object, MeshLibrary& meshes);

  std::map<Key, DrawBatch> batchesByKey_;
  std::vector<DrawBatch*> active_;
  std::vector<Label> labels_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<const SpriteRenderer*> sprites_;
  const Camera* camera_ = nullptr;
};

}  // namespace engine
