#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The result screens' way to the medium-rectangle ad of the mediation SDK.
// The newest one to reach its first frame is the instance; Show and Hide skip
// when there is none.
class BigBanner : public engine::Component {
  SINKHOLE_COMPONENT(BigBanner)
 public:
  static inline engine::Ref<BigBanner> instance;
  void Start() override { instance = this; }
  void bannerBigBannerShow();
  void bannerBigBannerHide();
  static void Show() {
    if (BigBanner* b = instance.get()) b->bannerBigBannerShow();
  }
  static void Hide() {
    if (BigBanner* b = instance.get()) b->bannerBigBannerHide();
  }
  static void Describe(engine::ComponentTypeBuilder<BigBanner>& t) {
    t.Method("bannerBigBannerShow", &BigBanner::bannerBigBannerShow)
        .Method("bannerBigBannerHide", &BigBanner::bannerBigBannerHide);
  }
};

}  // namespace game
