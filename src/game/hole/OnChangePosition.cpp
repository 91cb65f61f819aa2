/*
 * Cuts the ground to match the hole's position and size, and decides which ground each object
 * collides with. FixedUpdate copies a move to the 2D outline, MakeHole2D writes that outline into
 * the ground polygon, and Make3DMeshCollider turns the polygon into the collision mesh, so the
 * three must run in that order. The trigger handlers swap an object between the plain and the cut
 * ground until isThroughOpening takes it off both for good.
 */
#include "game/hole/OnChangePosition.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/flow/GameManager.h"
#include "game/hole/Collectables.h"
#include "game/hole/Player.h"

namespace game {

void OnChangePosition::Describe(engine::ComponentTypeBuilder<OnChangePosition>& t) {
  t.Field("initialScale", &OnChangePosition::initialScale)
      .Field("scaleParticles", &OnChangePosition::scaleParticles)
      .Field("player", &OnChangePosition::player);
}

void OnChangePosition::Awake() {
  // A local scale of 1 becomes 1.05, and with the default initialScale of 0.5 the outline is then
  // scaled by 0.525.
  transform().SetLocalScale(transform().localScale() * 1.05f);
}

// Needs a GameManager to exist. It only copies references, so running it early from
// CutWhileLoading and again later does no harm.
void OnChangePosition::Start() {
  GameManager* gm = GameManager::Instance();
  gameManager = gm;
  hole2DColider = gm->hole2DColider;
  ground2DColider = gm->ground2DColider;
  generatedMeshCollider = gm->generatedMeshCollider;
  GroundCollider = gm->GroundCollider;
}

void OnChangePosition::CutWhileLoading() {
  Start();  // it has not started yet: the scene's parts are all it needs
  FixedUpdate();
}

void OnChangePosition::FixedUpdate() {
  // A hole that has not changed costs nothing here; the flag is cleared at once so that the next
  // change is noticed.
  if (!transform().hasChanged) return;
  transform().hasChanged = false;
  engine::PolygonCollider2D* hole = hole2DColider.get();
  if (!hole) return;
  const glm::vec3 p = transform().position();
  engine::Transform& outline = hole->transform();
  // The ground polygon lies in a 2D plane whose y is the world's z: a hole at (2, 0, 3) puts its
  // outline at (2, 3).
  outline.SetPosition({p.x, p.z, 0.f});
  outline.SetLocalScale(transform().localScale() * initialScale);
  MakeHole2D();
  Make3DMeshCollider();
}

// The outline's points go from the hole's local space to world space before they join the ground.
// With an unrotated outline at (2, 3) scaled by 0.525, the point (1, 0) becomes (2.525, 3).
void OnChangePosition::MakeHole2D() {
  engine::PolygonCollider2D* hole = hole2DColider.get();
  engine::PolygonCollider2D* ground = ground2DColider.get();
  if (!hole || !ground) return;
  hole->GetPath(0, outline_);
  const engine::Transform& t = hole->transform();
  for (glm::vec2& point : outline_) {
    const glm::vec3 world = t.TransformPoint({point.x, point.y, 0.f});
    point = {world.x, world.y};
  }
  // Path 0 stays the ground's border and path 1 is overwritten at each cut, so earlier openings do
  // not pile up.
  ground->SetPathCount(2);
  ground->SetPath(1, outline_);
}

void OnChangePosition::Make3DMeshCollider() {
  engine::PolygonCollider2D* ground = ground2DColider.get();
  engine::MeshCollider* cut = generatedMeshCollider.get();
  if (!ground || !cut) return;
  GeneratedMesh = ground->CreateMesh(true, true);  // the previous mesh goes with its last user
  cut->SetSharedMesh(GeneratedMesh);
  ++rebuildCount_;
}

// Works on the whole object even when one collider touched the trigger. With both grounds present,
// each of its colliders ignores exactly one: the plain ground inside the trigger, the cut ground
// outside.
void OnChangePosition::Switch(engine::Collider& other, bool intoHole) {
  Collectables* item = Collectables::Owning(other);
  if (!item) return;
  if (intoHole)
    item->StopCharacter();
  else
    item->StartCharacter();
  engine::Collider* plain = GroundCollider.get();
  engine::Collider* cut = generatedMeshCollider.get();
  for (auto& ref : item->cols) {
    engine::Collider* c = ref.get();
    if (!c) continue;
    if (plain) engine::Physics::IgnoreCollision(*c, *plain, intoHole);
    if (cut) engine::Physics::IgnoreCollision(*c, *cut, !intoHole);
  }
}

// Compares the average height of the collider centres with the cut ground's height. Centres at 0
// and -0.3 average -0.15, which is below a surface at 0 by more than kThroughDepth, so the object
// is through.
bool OnChangePosition::IsThroughOpening(const Collectables& item) const {
  const engine::MeshCollider* cut = generatedMeshCollider.get();
  const float surface = cut ? cut->transform().position().y : 0.f;
  // The middle of its shapes, which is not where its centre of mass is for a prop weighted low.
  float y = 0.f;
  int n = 0;
  for (const auto& ref : item.cols)
    if (const engine::Collider* c = ref.get()) y += c->transform().TransformPoint(c->center).y, ++n;
  // Without a live collider the object's own position stands in, and n becomes 1 to avoid dividing
  // by zero.
  if (n == 0) y = item.transform().position().y, n = 1;
  return y / static_cast<float>(n) < surface - kThroughDepth;
}

// The flag set here is what makes the fall final: both trigger handlers return early on it, so
// Switch cannot turn either ground back on for this object.
void OnChangePosition::LetFall(Collectables& item) {
  item.StartCharacter();
  item.isThroughOpening = true;
  for (auto& ref : item.cols) {
    engine::Collider* c = ref.get();
    if (!c) continue;
    if (engine::Collider* plain = GroundCollider.get()) engine::Physics::IgnoreCollision(*c, *plain, true);
    if (engine::Collider* cut = generatedMeshCollider.get()) engine::Physics::IgnoreCollision(*c, *cut, true);
  }
}

void OnChangePosition::OnTriggerEnter(engine::Collider& other) {
  if (const Collectables* item = Collectables::Owning(other); item && item->isThroughOpening) return;
  Switch(other, true);
}

// Switching an object that is already through the opening back to the plain ground
// would put it inside that solid and throw it back up: it keeps falling instead.
void OnChangePosition::OnTriggerExit(engine::Collider& other) {
  Collectables* item = Collectables::Owning(other);
  if (item && (item->isThroughOpening || IsThroughOpening(*item))) {
    if (!item->isThroughOpening) LetFall(*item);
    return;
  }
  Switch(other, false);
}

// A hole at local scale 1.05 grows to 1.25. The OutBack ease overshoots the target before
// settling, and the wait matches the tween so a caller resumes as it ends.
engine::Routine OnChangePosition::ScaleHole() {
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  sound->PlayClip(sound->holeSize, true, 1.f);
  if (auto* fx = scaleParticles.get()) fx->Play();
  const glm::vec3 target = transform().localScale() + glm::vec3(0.2f);
  engine::TweenScale(transform(), target, 0.25f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds{0.25f};
}

}  // namespace game
