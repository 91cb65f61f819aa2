#include "game/hole/GroundView.h"

#include <algorithm>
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

void GroundView::PrepareToDraw() {
  if (!hole_) hole_ = world().FindFirstActive<OnChangePosition>();
  const OnChangePosition* hole = hole_.get();
  if (hole && !hole->isActiveAndEnabled()) hole = nullptr;
  if (built_ && builtWithHole_ == (hole != nullptr)) {
    if (!hole) return;
    const glm::vec3 p = hole->transform().position();
    const float s = hole->transform().lossyScale().x * hole->initialScale;
    if (p == builtPosition_ && s == builtScale_) return;
    // Paint away from the opening keeps its mesh: most of a level's paint never meets the hole.
    if (!outlines.empty() && !ReachesAny(p, s) && !ReachesAny(builtPosition_, builtScale_)) return;
  }
  Rebuild(hole);
}

// Whether the circle the opening lies in (its farthest point from the centre, scaled) meets the shape:
// the centre inside it, or nearer one of its edges than that reach.
bool GroundView::Reaches(const std::vector<glm::vec2>& shape, const glm::vec3& position, float scale) const {
  if (shape.empty()) return false;
  const float reach = unitReach_ * std::abs(scale);
  const glm::vec2 centre(position.x, position.z);
  bool inside = false;
  for (size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++) {
    const glm::vec2 a = shape[j], b = shape[i], ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.f ? glm::clamp(glm::dot(centre - a, ab) / length2, 0.f, 1.f) : 0.f;
    const glm::vec2 nearest = a + t * ab;
    if (glm::dot(centre - nearest, centre - nearest) <= reach * reach) return true;
    if ((a.y > centre.y) != (b.y > centre.y) && centre.x < a.x + (centre.y - a.y) / (b.y - a.y) * ab.x)
      inside = !inside;
  }
  return inside;
}

bool GroundView::ReachesAny(const glm::vec3& position, float scale) const {
  return std::any_of(outlines.begin(), outlines.end(),
                     [&](const std::vector<glm::vec2>& shape) { return Reaches(shape, position, scale); });
}

void GroundView::BaseShapes(std::vector<std::vector<glm::vec2>>& out) const {
  if (!outlines.empty()) {
    out = outlines;  // the tessellator turns each path the way it needs
    return;
  }
  const GameManager* gm = GameManager::Instance();
  const engine::PolygonCollider2D* ground = gm ? gm->ground2DColider.get() : nullptr;
  out.resize(1);
  ground->GetPath(0, out[0]);
  // The ground's own placement, as the physics mesh applies it (position and z rotation).
  const engine::Transform& gt = ground->transform();
  const glm::vec3 gp = gt.position();
  const float angle = glm::radians(gt.eulerAngles().z);
  const float c = std::cos(angle), s = std::sin(angle);
  for (glm::vec2& v : out[0]) v = glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y) + glm::vec2(gp.x, gp.y);
}

void GroundView::Rebuild(const OnChangePosition* hole) {
  GameManager* gm = GameManager::Instance();
  if (outlines.empty() && !(gm && gm->ground2DColider.get())) return;
  BaseShapes(shapes_);

  builtWithHole_ = hole != nullptr;
  bool cut = false;
  if (hole) {
    builtPosition_ = hole->transform().position();
    builtScale_ = hole->transform().lossyScale().x * hole->initialScale;
    const engine::PolygonCollider2D* outline = hole->hole2DColider.get();
    if (!outline && gm) outline = gm->hole2DColider.get();
    if (outline && std::abs(builtScale_) > kClosed) {
      outline->GetPath(0, unitOutline_);
      unitReach_ = 0.f;
      for (const glm::vec2& v : unitOutline_) unitReach_ = std::max(unitReach_, glm::length(v));
      cut = true;
    }
  }
  mesh_->vertices.clear();
  mesh_->indices.clear();
  if (whole_.size() != outlines.size()) {  // outlines are set before the first frame and kept
    whole_.clear();
    for (const std::vector<glm::vec2>& shape : outlines) whole_.push_back(engine::physics::TriangulatePaths({shape}));
  }
  for (size_t k = 0; k < shapes_.size(); ++k) {
    const bool open = cut && (outlines.empty() || Reaches(shapes_[k], builtPosition_, builtScale_));
    engine::physics::FlatMesh& flat = flat_;
    if (open || outlines.empty()) {
      // Two paths always, the second empty without an opening (the tessellator skips it): both keep their storage.
      paths_.resize(2);
      paths_[0].assign(shapes_[k].begin(), shapes_[k].end());
      if (open)
        PlaceOutline(unitOutline_, builtPosition_, builtScale_, paths_[1]);
      else
        paths_[1].clear();
      engine::physics::TriangulatePaths(paths_, flat);
    }
    const engine::physics::FlatMesh& part = (open || outlines.empty()) ? flat : whole_[k];
    const auto base = static_cast<uint32_t>(mesh_->vertices.size());
    for (const glm::vec2& v : part.vertices) mesh_->vertices.push_back({v.x, v.y, 0.f});
    for (uint32_t i : part.indices) mesh_->indices.push_back(base + i);
  }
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
