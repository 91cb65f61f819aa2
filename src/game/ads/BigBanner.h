#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The medium-rectangle ad; hiding or showing it when absent is skipped.
class BigBanner : public engine::Component {
  SINKHOLE_COMPONENT(BigBanner)
 public:
  static inline engine::Ref<BigBanner> instance;
  void bannerBigBannerShow() {}
  void bannerBigBannerHide() {}
  static void Show() {
    if (instance) instance->bannerBigBannerShow();
  }
  static void Hide() {
    if (instance) instance->bannerBigBannerHide();
  }
  static void Describe(engine::ComponentTypeBuilder<BigBanner>&) {}
};

}  // namespace game
