#pragma once
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class GameManager;
class Player;
class UIManager;

// A person that may chase the hole: it steps toward it until within 0.7 and
// then only falls, stops when the level ends, is pulled into the magnet and
// freezes (animation held, ice spike shown) under the freeze power-up.
// Nothing happens in a frame in which the interface blocks input.
class Character : public engine::Component {
  SINKHOLE_COMPONENT(Character)
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::Transform> target;  // the transform of `player`, taken at start
  bool toFollowHole = false;
  engine::Ref<engine::Animator> animator;  // with bool "Run" and trigger "Float"
  float followSpeed = 5.f;                 // world units per second; the magnet pulls at twice this
  engine::Ref<engine::Rigidbody> rb;
  bool follow = false;
  engine::Ref<UIManager> uIManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::GameObject> iceSPike;
  bool isFloat = false;  // the magnet brought it within 1 unit; never cleared

  void Start() override;
  void Update() override;

  // Unless floating, "Run" follows `follow`.
  void ChangeAnimation();
  void ChangeAction(bool isRun);

  static void Describe(engine::ComponentTypeBuilder<Character>& t);

 private:
  engine::Routine Begin();
  bool InputAllowed() const;
  void Chase(engine::Transform& goal);
};

}  // namespace game
