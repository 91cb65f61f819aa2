#include "game/hole/GroundView.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PolygonTriangulator.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/hole/OnChangePosition.h"

namespace game {

namespace {
// Smaller than this the opening is gone: the ground is drawn whole.
constexpr float kClosed = 1e-3f;
}  // namespace

void GroundView::PlaceOutline(const std::vector<glm::vec2>& unitOutline, const glm::vec3& holePosition, float scale,
                              std::vector<glm::vec2>& out) {
  out.clear();
  for (const glm::vec2& p : unitOutline) out.push_back(glm::vec2(holePosition.x, holePosition.z) + p * scale);
}

void GroundView::LateUpdate() {
  if (!hole_) hole_ = world().FindFirstActive<OnChangePosition>();
  const OnChangePosition* hole = hole_.get();
  if (hole && !hole->isActiveAndEnabled()) hole = nullptr;
  if (built_ && builtWithHole_ == (hole != nullptr)) {
    if (!hole) return;
    const glm::vec3 p = hole->transform().position();
    const float s = hole->transform().lossyScale().x * hole->initialScale;
    if (p == builtPosition_ && s == builtScale_) return;
  }
  Rebuild(hole);
}

void GroundView::Rebuild(const OnChangePosition* hole) {
  GameManager* gm = GameManager::Instance();
  const engine::PolygonCollider2D* ground = gm ? gm->ground2DColider.get() : nullptr;
  if (!ground) return;
  paths_.resize(1);
  ground->GetPath(0, paths_[0]);
  // The ground's own placement, as the physics mesh applies it (position and z rotation).
  const engine::Transform& gt = ground->transform();
  const glm::vec3 gp = gt.position();
  const float angle = glm::radians(gt.eulerAngles().z);
  const float c = std::cos(angle), s = std::sin(angle);
  for (glm::vec2& v : paths_[0]) v = glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y) + glm::vec2(gp.x, gp.y);

  builtWithHole_ = hole != nullptr;
  if (hole) {
    builtPosition_ = hole->transform().position();
    builtScale_ = hole->transform().lossyScale().x * hole->initialScale;
    const engine::PolygonCollider2D* outline = hole->hole2DColider.get();
    if (!outline && gm) outline = gm->hole2DColider.get();
    if (outline && std::abs(builtScale_) > kClosed) {
      std::vector<glm::vec2> unit;
      outline->GetPath(0, unit);
      paths_.emplace_back();
      PlaceOutline(unit, builtPosition_, builtScale_, paths_.back());
    }
  }
  const engine::physics::FlatMesh flat = engine::physics::TriangulatePaths(paths_);
  mesh_->vertices.clear();
  for (const glm::vec2& v : flat.vertices) mesh_->vertices.push_back({v.x, v.y, 0.f});
  mesh_->indices = flat.indices;
  // The 2D plane may be turned face-down by this object's rotation; the top must face up to be seen.
  if (mesh_->indices.size() >= 3) {
    const glm::vec3 a = mesh_->vertices[mesh_->indices[0]], b = mesh_->vertices[mesh_->indices[1]],
                    d = mesh_->vertices[mesh_->indices[2]];
    if (transform().TransformDirection(glm::cross(b - a, d - a)).y < 0.f)
      for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) std::swap(mesh_->indices[i + 1], mesh_->indices[i + 2]);
  }
  ++mesh_->version;
  built_ = true;
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->customMesh = mesh_;
}

}  // namespace game
