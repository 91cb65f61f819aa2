/*
 * Runs a swallowable object from its creation until it leaves the level. Awake finds the hole and
 * its Player and takes the object's colliders off the cut ground; Start then launches Opening,
 * which chooses at most one of two hold routines, and both of those end once the GameManager's
 * isEatStart is true. Update tweens a tipped character back to its starting rotation. The trigger
 * handlers report a prop that touches "Death" to the Player and push some characters away from
 * "Hole".
 */
#include "game/hole/Collectables.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/characters/Character.h"
#include "game/core/RandomStreams.h"
#include "game/flow/GameManager.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"

namespace game {

void Collectables::Describe(engine::ComponentTypeBuilder<Collectables>& t) {
  t.Field("soundClip", &Collectables::soundClip)
      .Field("soundClips", &Collectables::soundClips)
      .Field("isCharacter", &Collectables::isCharacter)
      .Field("isStaticForSecond", &Collectables::isStaticForSecond)
      .Field("isStaticRotationForSecond", &Collectables::isStaticRotationForSecond)
      .Field("isStaticExceptY", &Collectables::isStaticExceptY)
      .Field("Point", &Collectables::Point)
      .Field("WeaponNumber", &Collectables::WeaponNumber);
}

// The parent is asked before the collider's own object, and only one level up, so a collider
// nested deeper finds nothing. Callers must handle null.
Collectables* Collectables::Owning(const engine::Collider& collider) {
  if (engine::Transform* parent = collider.transform().parent())
    if (auto* c = parent->gameObject().GetComponent<Collectables>()) return c;
  return collider.gameObject().GetComponent<Collectables>();
}

void Collectables::Awake() {
  // On the plain ground from its first step: resting on the cut ground too for the first
  // 0.1 s gave every body a second ground to settle on, which made the first frames after
  // a level load several times the cost of any later one. Done as it is made, before its
  // body is: a body that lies at rest starts asleep, and changing what it touches later
  // would wake it.
  TakeThePlainGround();
}

void Collectables::Start() {
  StartCoroutine(Opening());
}

engine::Routine Collectables::Opening() {
  gameManager = GameManager::Instance();
  // Taken before the wait below, so Update compares against the rotation the object had at the
  // start and not one it reached while settling.
  startRot = transform().rotation();
  character = gameObject().GetComponent<Character>();
  co_await engine::WaitForSeconds{0.1f};
  if (isStaticForSecond)
    StartCoroutine(HoldA());
  else if (isStaticExceptY || isStaticRotationForSecond)
    StartCoroutine(HoldB());
}

// Besides setting up the ignored pairs, this fills cols, the list OnChangePosition later walks to
// move the whole object from one ground to the other.
void Collectables::TakeThePlainGround() {
  holeScript = world().FirstOnRoster<OnChangePosition>();
  OnChangePosition* hole = holeScript.get();
  if (hole)
    if (engine::Transform* parent = hole->transform().parent()) player = parent->gameObject().GetComponent<Player>();
  cols.clear();
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) cols.push_back(c);
  // The object's own colliders are asked for only when the first search returned nothing, so the
  // list gets no duplicates from the second.
  if (cols.empty())
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) cols.push_back(c);
  // A level's hole has not started yet when its objects are made: the cut ground is the scene's.
  engine::MeshCollider* cut = hole ? hole->generatedMeshCollider.get() : nullptr;
  if (const GameManager* gm = GameManager::Registered(); !cut && gm) cut = gm->generatedMeshCollider.get();
  if (cut)
    for (auto& c : cols)
      if (c) engine::Physics::IgnoreCollision(*c, *cut, true);
}

// Rotation freezes one second after this begins, about 1.1 s after Opening started. The flag is
// then polled every 0.1 s, and the release clears every constraint on the body, not just the one
// set here.
engine::Routine Collectables::HoldA() {
  co_await engine::WaitForSeconds{1.f};
  engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  if (body) body->SetConstraints(engine::kFreezeRotation);
  for (;;) {
    co_await engine::WaitForSeconds{0.1f};
    if (gameManager && gameManager->isEatStart) {
      if (body) body->SetConstraints(engine::kConstraintsNone);
      co_return;
    }
  }
}

// Unlike HoldA this sets no constraint of its own: it leaves the body as it was configured and
// clears its constraints when eating starts. It checks before its first wait, so it releases at
// once if eating has already begun.
engine::Routine Collectables::HoldB() {
  engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  for (;;) {
    if (gameManager && gameManager->isEatStart) {
      if (body) body->SetConstraints(engine::kConstraintsNone);
      co_return;
    }
    co_await engine::WaitForSeconds{0.1f};
  }
}

float Collectables::AngleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
  // pushing acos out of its domain. For a quarter turn d is 0.7071, acos gives 0.7854, and
  // doubling and converting yields 90 degrees.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Near-equal rotations, less than about 0.16 degrees apart, count as exactly 0.
  return d > 0.999999f ? 0.f : 2.f * std::acos(d) * 57.29578f;
}

bool Collectables::AreRotationsAlmostEqual(const glm::quat& a, const glm::quat& b, float maxDegreesDifference) {
  return AngleBetween(a, b) <= maxDegreesDifference;
}

void Collectables::Update() {
  if (!isCharacter) return Component::Update();  // only people stand up again: a prop leaves the phase
  GameManager* gm = gameManager.get();
  if (gm && gm->isMagnetPowerUp) return;
  if (Character* c = character.get(); c && c->toFollowHole) return;
  // doRotate keeps a second tween from starting while one is running. A character tipped 30
  // degrees is left alone; one tipped 60 is turned back.
  if (doRotate || AreRotationsAlmostEqual(transform().rotation(), startRot, 45.f)) return;
  doRotate = true;
  const glm::vec3 upright = engine::Transform::QuatToEuler(startRot);
  // The object may be destroyed during this one-second tween, for instance by Killer, so the
  // callback goes through a checked Ref instead of a bare this.
  engine::TweenRotation(transform(), upright, 1.f).OnComplete([self = engine::Ref<Collectables>(this)] {
    if (auto* c = self.get()) c->doRotate = false;
  });
}

void Collectables::OnTriggerEnter(engine::Collider& other) {
  if (isCharacter || !other.gameObject().CompareTag("Death")) return;
  if (Player* p = player.get()) p->OnLevelFailBoundary();
}

// Acts only on an object marked isCharacter that has no Character component. The direction points
// to the hole and is subtracted, so the object drifts away at 0.1 units per second, or 0.002 units
// in a 0.02 s step.
void Collectables::OnTriggerStay(engine::Collider& other) {
  if (!isCharacter || character || !other.gameObject().CompareTag("Hole")) return;
  if (GameManager* gm = gameManager.get(); gm && gm->isMagnetPowerUp) return;
  glm::vec3 direction = other.transform().position() - transform().position();
  const float length = glm::length(direction);
  // Normalising a zero vector would divide by zero, so an object at the hole's very centre does
  // not move.
  direction = length < 0.00001f ? glm::vec3(0.f) : direction / length;
  transform().SetPosition(transform().position() - direction * world().time().fixedDeltaTime * 0.1f);
}

// Called by OnChangePosition when the object enters the hole's trigger: ten times the mass
// StartCharacter sets. Objects without a Character keep their own mass.
void Collectables::StopCharacter() {
  if (!character) return;
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetMass(5.f);
}

void Collectables::StartCharacter() {
  if (!character) return;
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetMass(0.5f);
}

// A random entry of soundClips comes first, then the single soundClip, then the shared blockPop.
// If the world has no Random, the first entry plays.
void Collectables::SoundPlay() {
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  if (!soundClips.empty()) {
    engine::Random* random = world().random;
    const int i = random ? random->Range(random->Stream(kGameplayStream), 0, static_cast<int>(soundClips.size())) : 0;
    sound->PlayClip(soundClips[i], true, 1.f);
  } else if (soundClip) {
    sound->PlayClip(soundClip, true, 1.f);
  } else {
    sound->PlayClip(sound->blockPop, true, 1.f);
  }
}

}  // namespace game
