/*
 * Gathers what a frame draws by walking the world's object tree: mesh instances grouped into
 * batches, text labels, particle systems, sprites and the main camera. Collect empties the
 * previous frame's lists, then Visit fills them from each root downwards. Batches stay in a keyed
 * map between frames, while active_ points at those in use; the bounds and the instance count are
 * taken from active_.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

// Instances share a batch only when everything in the key matches; matrix and colour are kept per
// instance and so do not split batches.
DrawBatch& RenderList::BatchFor(const MeshData* mesh, const std::shared_ptr<Mesh>& custom, const Material* material,
                                bool shadows, bool transparent, bool unlit) {
  const void* source = custom ? static_cast<const void*>(custom.get()) : static_cast<const void*>(mesh);
  static const std::string kNoTexture;
  const std::string& texture = material ? material->texture : kNoTexture;
  const float tiles = material ? material->tiles : 0.f;
  auto [it, inserted] = batchesByKey_.try_emplace(Key{source, texture, tiles, shadows, transparent, unlit});
  DrawBatch& batch = it->second;
  if (inserted) {
    batch.mesh = mesh;
    batch.texture = texture;
    batch.tiles = tiles;
    batch.castShadows = shadows;
    batch.transparent = transparent;
    batch.unlit = unlit;
  }
  // Empty means not yet listed this frame. The caller must add an instance before asking for the
  // same batch again, or it would be listed twice.
  if (batch.instances.empty()) active_.push_back(&batch);
  // Set on each call, because Collect lets go of it every frame.
  if (custom) batch.custom = custom;
  return batch;
}

// Ask for this after Collect, which would clear the instances.
DrawBatch& RenderList::EffectBatch(const MeshData* mesh) {
  return BatchFor(mesh, nullptr, nullptr, false, false, true);
}

void RenderList::Collect(World& world, MeshLibrary& meshes) {
  // Run-time meshes come and go: drop the batches of those not drawn last frame.
  std::erase_if(batchesByKey_, [](const auto& entry) { return !entry.second.mesh && entry.second.instances.empty(); });
  // Must follow the erase above, where an empty instance list still means "not drawn last frame".
  // Resetting `custom` stops a batch from keeping a run-time mesh alive.
  for (DrawBatch* batch : active_) {
    batch->instances.clear();
    if (batch->custom) batch->custom.reset();
  }
  active_.clear();
  labels_.clear();
  particleSystems_.clear();
  sprites_.clear();
  camera_ = nullptr;
  for (GameObject* root : world.RootObjects()) Visit(*root, meshes);
}

void RenderList::Visit(const GameObject& object, MeshLibrary& meshes) {
  // Returning here skips the children too.
  if (!object.activeSelf() || object.isDestroyed()) return;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (c->isDestroyed() || !c->enabled()) continue;
    if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
      const std::shared_ptr<Mesh>& custom = renderer->customMesh;
      // An empty name never reaches Find, which would report it as missing.
      const MeshData* mesh = custom || renderer->mesh.empty() ? nullptr : meshes.Find(renderer->mesh);
      if (!custom && !mesh) continue;
      const Material* material = renderer->sharedMaterial.get();
      const glm::vec4 color = material ? material->color : glm::vec4(1.f);
      DrawBatch& batch = BatchFor(mesh, custom, material, renderer->castShadows, color.a < 0.999f);
      batch.instances.push_back({object.transform().localToWorldMatrix(), color});
    } else if (auto* label = dynamic_cast<TextMesh*>(c)) {
      if (!label->text.empty())
        labels_.push_back({object.transform().position(), label->text, label->size, label->color});
    } else if (auto* system = dynamic_cast<ParticleSystem*>(c)) {
      particleSystems_.push_back(system);
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
      if (sprite->sprite && sprite->sprite->texture && sprite->color.a > 0.f) sprites_.push_back(sprite);
    } else if (auto* camera = dynamic_cast<Camera*>(c)) {
      // The first match wins, parents being visited before their children.
      if (!camera_ && object.CompareTag("MainCamera")) camera_ = camera;
    }
  }
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), meshes);
}

// When this returns false, min is still greater than max, so check the result before using them.
// Run-time meshes are left out, their batches having no `mesh`.
bool RenderList::CasterBounds(glm::vec3& min, glm::vec3& max) const {
  min = glm::vec3(std::numeric_limits<float>::max());
  max = -min;
  bool any = false;
  for (const DrawBatch* batch : active_) {
    if (!batch->castShadows || !batch->mesh) continue;
    glm::vec3 lo, hi;
    batch->mesh->Bounds(lo, hi);
    for (const DrawInstance& instance : batch->instances) {
      // The eight corners of the mesh's box, moved into the world.
      for (int i = 0; i < 8; ++i) {
        // All eight are needed because rotation can make any corner the outermost: a unit box
        // turned 45 degrees about y reaches 0.707 in x, not 0.5.
        const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const glm::vec3 p = glm::vec3(instance.model * glm::vec4(corner, 1.f));
        min = glm::min(min, p);
        max = glm::max(max, p);
      }
      any = true;
    }
  }
  return any;
}

int RenderList::instanceCount() const {
  int n = 0;
  for (const DrawBatch* batch : active_) n += static_cast<int>(batch->instances.size());
  return n;
}

}  // namespace engine
