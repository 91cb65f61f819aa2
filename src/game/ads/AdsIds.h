#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Switches the ad networks off on small devices, at its creation, before the
// ad managers read the flags: at most 1024 MB stores "AdsStop" = 1 (the
// secondary network), at most 2048 MB "MaxAdStop" = 1 (the mediation SDK).
// The flags are only ever set, never cleared.
class AdsIds : public engine::Component {
  SINKHOLE_COMPONENT(AdsIds)
 public:
  static inline engine::Ref<AdsIds> instance;
  void Awake() override;
  void OnDestroy() override;
  static void Describe(engine::ComponentTypeBuilder<AdsIds>&) {}
};

}  // namespace game
