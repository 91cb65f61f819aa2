#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps one hint on screen at a time: its content shows only while another
// screen (the tap-to-play screen) is not up. The object it sits on keeps its
// own active state, so whoever shows and hides the hint is not affected.
class ShowWhenClear : public engine::Component {
  SINKHOLE_COMPONENT(ShowWhenClear)
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> blockedBy;

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

  static void Describe(engine::ComponentTypeBuilder<ShowWhenClear>& t) {
    t.Field("content", &ShowWhenClear::content).Field("blockedBy", &ShowWhenClear::blockedBy);
  }

 private:
  void Refresh() {
    engine::GameObject* shown = content.get();
    if (!shown) return;
    const engine::GameObject* other = blockedBy.get();
    const bool clear = !other || !other->activeInHierarchy();
    if (shown->activeSelf() != clear) shown->SetActive(clear);
  }
};

}  // namespace game
