#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Player;
class GameManager;
class Collectables;

// Keeps a real hole in the ground under the hole object: the cut ground's
// mesh is the ground outline minus the hole outline, rebuilt whenever the
// hole moved. Objects in the hole's trigger collide with the cut ground
// instead of the plain one, so they fall through.
class OnChangePosition : public engine::Component {
  SINKHOLE_COMPONENT(OnChangePosition)
 public:
  OnChangePosition() { Enlist(); }  // found by every swallowable object as the level starts
  engine::Ref<engine::PolygonCollider2D> hole2DColider;
  engine::Ref<engine::PolygonCollider2D> ground2DColider;
  engine::Ref<engine::MeshCollider> generatedMeshCollider;
  engine::Ref<engine::Collider> GroundCollider;
  float initialScale = 0.5f;
  engine::Ref<engine::ParticleSystem> scaleParticles;
  std::shared_ptr<engine::Mesh> GeneratedMesh;
  engine::Ref<GameManager> gameManager;
  engine::Ref<Player> player;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The growth step: +0.2 on every axis over 0.25 s, for the caller to run.
  engine::Routine ScaleHole();
  void MakeHole2D();
  void Make3DMeshCollider();
  // The first cut, where the hole stands as its level is made: the cut ground then gets its shape
  // with the level's bodies, in the load's own frame, rather than in the first step after it.
  void CutWhileLoading();

  int rebuildCount() const { return rebuildCount_; }

  // An object whose middle is this far below the ground's surface is through the
  // opening: leaving the trigger, it keeps falling instead of going back on the ground.
  static constexpr float kThroughDepth = 0.1f;
  bool IsThroughOpening(const Collectables& item) const;

  static void Describe(engine::ComponentTypeBuilder<OnChangePosition>& t);

 private:
  void Switch(engine::Collider& other, bool intoHole);
  void LetFall(Collectables& item);
  std::vector<glm::vec2> outline_;  // reused between rebuilds
  int rebuildCount_ = 0;
};

}  // namespace game
