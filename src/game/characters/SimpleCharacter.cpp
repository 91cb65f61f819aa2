/*
 * Moves a person into the magnet while the magnet power-up is on. Start looks up the managers and
 * the body once, and each Update checks the input and power-up gates, swaps the controller through
 * ChangeAnimation and then steps the body with PullToMagnet, which shares isFloat.
 */
#include "game/characters/SimpleCharacter.h"

#include "engine/core/World.h"
#include "game/characters/CharacterMotion.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

void SimpleCharacter::Describe(engine::ComponentTypeBuilder<SimpleCharacter>& t) {
  t.Field("animator", &SimpleCharacter::animator)
      .Field("controller", &SimpleCharacter::controller)
      .Field("followSpeed", &SimpleCharacter::followSpeed)
      .Method("ChangeAnimation", &SimpleCharacter::ChangeAnimation);
}

void SimpleCharacter::Start() {
  uIManager = UIManager::Instance();
  gameManager = GameManager::Instance();
  rb = gameObject().GetComponent<engine::Rigidbody>();
}

void SimpleCharacter::ChangeAnimation() {
  if (follow || isFloat) return;
  // Set before the animator is checked, so a call that finds no animator or controller still uses
  // up the single swap.
  follow = true;
  if (engine::Animator* a = animator.get(); a && controller) a->SetRuntimeAnimatorController(controller);
}

void SimpleCharacter::Update() {
  const UIManager* ui = uIManager.get();
  const GameManager* gm = gameManager.get();
  if (!ui || !ui->DetectInput() || !gm || !gm->isMagnetPowerUp) return;
  // Comes before the pull because PullToMagnet may fire "Float" in this same frame, and that
  // trigger belongs to the swapped-in controller. At followSpeed 5 and a 0.02 s frame the step is
  // 5 * 0.02 * 2 = 0.2 units.
  ChangeAnimation();
  engine::Rigidbody* body = rb.get();
  if (const engine::GameObject* magnet = gm->MagnetObj.get(); body && magnet)
    PullToMagnet(*body, *magnet, followSpeed * world().time().deltaTime * 2.f, isFloat, animator.get());
}

}  // namespace game
