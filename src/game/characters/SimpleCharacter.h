#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class GameManager;
class UIManager;

// A person that stands idle until the magnet power-up starts, then swaps in
// its floating controller (once) and is pulled into the magnet, also after
// the level has ended. Nothing happens in a frame in which the interface blocks input.
class SimpleCharacter : public engine::Component {
  SINKHOLE_COMPONENT(SimpleCharacter)
 public:
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<engine::AnimatorController> controller;  // swapped in when the pull starts; has trigger "Float"
  float followSpeed = 5.f;                                 // the magnet pulls at twice this
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<UIManager> uIManager;
  engine::Ref<GameManager> gameManager;
  bool isFloat = false;  // the magnet brought it within 1 unit; never cleared
  bool follow = false;   // the controller was swapped; never cleared

  void Start() override;
  void Update() override;

  // The first call swaps the controller; later ones do nothing.
  void ChangeAnimation();

  static void Describe(engine::ComponentTypeBuilder<SimpleCharacter>& t);
};

}  // namespace game
