#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Gives its animator one of `anims`, drawn at the first frame, so a crowd
// placed from one template does not move in step.
class ChangeAnimator : public engine::Component {
  SINKHOLE_COMPONENT(ChangeAnimator)
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<std::shared_ptr<engine::AnimatorController>> anims;

  void Start() override;

  static void Describe(engine::ComponentTypeBuilder<ChangeAnimator>& t) {
    t.Field("animator", &ChangeAnimator::animator).Field("anims", &ChangeAnimator::anims);
  }
};

}  // namespace game
