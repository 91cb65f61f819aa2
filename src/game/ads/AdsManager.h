#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/Rewarded.h"

namespace game {

// The ad-mediation manager, kept across scene loads. Absent until the ads
// layer is in the persistent managers: callers check `instance` first.
class AdsManager : public engine::Component {
  SINKHOLE_COMPONENT(AdsManager)
 public:
  static inline engine::Ref<AdsManager> instance;
  // The reward action that the secondary network's rewarded video runs.
  Rewarded _rewarded;

  void ShowRewardedAd(Rewarded onReward);
  void ShowInterstitial(const std::string& placement);

  static void Describe(engine::ComponentTypeBuilder<AdsManager>&) {}
};

}  // namespace game
