/*
 * Moves a person frame by frame: a freeze or the level's end comes first, then the magnet, then
 * chase or fall. Begin fills the references that Update reads. The flag follow links the parts:
 * Chase sets it from distance and height, Update clears it when play stops, and ChangeAnimation
 * passes it to the animator.
 */
#include "game/characters/Character.h"

#include "engine/core/World.h"
#include "engine/geometry/VectorMath.h"
#include "game/characters/CharacterMotion.h"
#include "game/flow/GameManager.h"
#include "game/hole/Player.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr float kReachedHole = 0.7f;   // closer than this it stops chasing and only falls
constexpr float kSunkHeight = -0.05f;  // a body at or below this never starts chasing again
constexpr float kExtraFall = 1.f;      // units per second squared, on top of gravity
constexpr float kPollSeconds = 0.1f;
}  // namespace

void Character::Describe(engine::ComponentTypeBuilder<Character>& t) {
  t.Field("player", &Character::player)
      .Field("toFollowHole", &Character::toFollowHole)
      .Field("animator", &Character::animator)
      .Field("followSpeed", &Character::followSpeed)
      .Field("iceSPike", &Character::iceSPike)
      .Method("ChangeAnimation", &Character::ChangeAnimation);
}

void Character::Start() {
  StartCoroutine(Begin());
}

engine::Routine Character::Begin() {
  uIManager = UIManager::Instance();
  gameManager = GameManager::Instance();
  follow = toFollowHole;
  target = player ? &player->transform() : nullptr;
  rb = gameObject().GetComponent<engine::Rigidbody>();
  co_await engine::WaitForFrame{};
  while (!InputAllowed()) co_await engine::WaitForSeconds{kPollSeconds};
  ChangeAnimation();  // "Run" becomes true exactly for the persons that chase the hole
}

// False without an interface manager, which keeps Begin polling and makes Update return at once.
bool Character::InputAllowed() const {
  const UIManager* ui = uIManager.get();
  return ui && ui->DetectInput();
}

void Character::ChangeAnimation() {
  if (isFloat) return;
  if (engine::Animator* a = animator.get()) a->SetBool("Run", follow);
}

void Character::ChangeAction(bool) {}

void Character::Update() {
  if (!InputAllowed()) return;
  const Player* p = player.get();
  const GameManager* gm = gameManager.get();
  const bool frozen = gm && gm->isFreezePowerUp;
  if ((p && (p->isWin || p->isFail)) || frozen) {
    if (follow) {
      follow = false;
      ChangeAnimation();
    }
    engine::GameObject* spike = iceSPike.get();
    // An active spike marks the freeze as already applied, so later frames skip this block.
    if (frozen && !(spike && spike->activeInHierarchy())) {
      if (spike) spike->SetActive(true);
      if (engine::Animator* a = animator.get()) a->speed = 0.f;  // holds the pose it had
    }
    return;
  }
  // Comes after the freeze test, so persons that stand still freeze as well.
  if (!toFollowHole) return;  // a person that does not chase ignores the magnet too
  // Takes the whole frame even if the body or magnet is missing. At speed 5 and a 0.02 s frame the
  // pull step is 5 × 0.02 × 2 = 0.2 units.
  if (gm && gm->isMagnetPowerUp) {
    engine::Rigidbody* body = rb.get();
    if (const engine::GameObject* magnet = gm->MagnetObj.get(); body && magnet)
      PullToMagnet(*body, *magnet, followSpeed * world().time().deltaTime * 2.f, isFloat, animator.get());
    return;
  }
  if (engine::Transform* goal = target.get()) Chase(*goal);
}

void Character::Chase(engine::Transform& goal) {
  engine::Rigidbody* body = rb.get();
  const float d = engine::Distance(transform().position(), goal.position());
  // When neither test holds, follow keeps its value: a body 2 units away at height -0.1 goes on
  // chasing if it was, and goes on falling if not.
  if (d < kReachedHole)
    follow = false;
  else if (body && body->transform().position().y > kSunkHeight)
    follow = true;
  if (!body) return;
  const float dt = world().time().deltaTime;
  if (follow)
    StepTowardAndFace(*body, goal.position(), followSpeed * dt);
  else
    body->SetVelocity(body->velocity() + glm::vec3(0.f, -kExtraFall, 0.f) * dt);
}

}  // namespace game
