#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// The lose screens' rewarded level skip: a watched video (or test mode) skips the level.
class RewSkip : public engine::Component {
  SINKHOLE_COMPONENT(RewSkip)
 public:
  bool isTest = false;  // grants the skip without a video

  void CallRewardedVideoAd();
  void VideoWatches();

  static void Describe(engine::ComponentTypeBuilder<RewSkip>& t) {
    t.Field("isTest", &RewSkip::isTest)
        .Method("CallRewardedVideoAd", &RewSkip::CallRewardedVideoAd)
        .Method("VideoWatches", &RewSkip::VideoWatches);
  }
};

}  // namespace game
