/*
 * Adds the game's component classes to an engine registry, one explicit Add call per class with
 * the type as template argument. The function holds no state and returns nothing; its whole effect
 * is on the registry the caller passes in. The includes above supply the class declarations that
 * these template calls need.
 */
#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdsGapTimer.h"
#include "game/ads/AdsIds.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpen_Code.h"
#include "game/ads/BigBanner.h"
#include "game/ads/InAppReviewManager.h"
#include "game/ads/RewSkip.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/FirebaseManager.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/audio/VibrationManager.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraResize.h"
#include "game/camera/MultiRez.h"
#include "game/capture/CaptureImage.h"
#include "game/capture/LoadImageUI.h"
#include "game/characters/Character.h"
#include "game/characters/SimpleCharacter.h"
#include "game/connectivity/InternetConnectivityCheck.h"
#include "game/consent/UmpManager.h"
#include "game/effects/CoolEffect.h"
#include "game/effects/GameResource.h"
#include "game/effects/HoleMood.h"
#include "game/effects/ResourceManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDefinition.h"
#include "game/flow/PersistentManagers.h"
#include "game/hole/Collectables.h"
#include "game/hole/GroundView.h"
#include "game/hole/Killer.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/hole/Scalar.h"
#include "game/hole/TextObject.h"
#include "game/memory/LowMemory.h"
#include "game/placement/_TestPlacementManager.h"
#include "game/powerups/PowerUp.h"
#include "game/props/BuildingsColors.h"
#include "game/props/ChangeAnimator.h"
#include "game/props/ChangeColors.h"
#include "game/props/DC.h"
#include "game/props/MouseDrive.h"
#include "game/props/RigidbodyGravity.h"
#include "game/props/RigidbodySleep.h"
#include "game/startup/Consent.h"
#include "game/startup/Splash.h"
#include "game/ui/CoinCounter.h"
#include "game/ui/HintHand.h"
#include "game/ui/OffPanelAnimation.h"
#include "game/ui/OnBoaringManager.h"
#include "game/ui/ShowWhenClear.h"
#include "game/ui/UIManager.h"

namespace game {

// Because the calls are explicit, they run when the caller chooses and not during static
// initialisation, so the registry must already exist. A new component needs its header included
// above and an Add line here. Unqualified names are looked up in namespace game first, which is
// why the types need no prefix.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Add<GameManager>();
  registry.Add<LevelDefinition>();
  registry.Add<PersistentManagers>();
  registry.Add<Player>();
  registry.Add<OnChangePosition>();
  registry.Add<GroundView>();
  registry.Add<Collectables>();
  registry.Add<Killer>();
  registry.Add<Scalar>();
  registry.Add<TextObject>();
  registry.Add<Character>();
  registry.Add<SimpleCharacter>();
  // Grouping here is loose and doesn't follow the header folders: this class comes from game/props
  // but is added beside the characters.
  registry.Add<ChangeAnimator>();
  registry.Add<UIManager>();
  registry.Add<OnBoaringManager>();
  registry.Add<OffPanelAnimation>();
  registry.Add<CoinCounter>();
  registry.Add<HintHand>();
  registry.Add<ShowWhenClear>();
  registry.Add<PowerUp>();
  registry.Add<Splash>();
  registry.Add<Consent>();
  registry.Add<InternetConnectivityCheck>();
  registry.Add<SoundManagerQuorin>();
  registry.Add<VibrationManager>();
  registry.Add<CaptureImage>();
  registry.Add<LoadImageUI>();
  registry.Add<CameraResize>();
  registry.Add<MultiRez>();
  registry.Add<CameraFollow>();
  registry.Add<CoolEffect>();
  registry.Add<HoleMood>();
  // Found from inside namespace game and declared under game/effects; it is a different type from
  // the engine's Resources, which loads content.
  registry.Add<ResourceManager>();
  registry.Add<GameResource>();
  registry.Add<Analytics>();
  registry.Add<FirebaseManager>();
  registry.Add<AdsManager>();
  registry.Add<AdsGapTimer>();
  registry.Add<AdsIds>();
  registry.Add<RewSkip>();
  registry.Add<AdMob>();
  registry.Add<AppOpen_Code>();
  registry.Add<BigBanner>();
  registry.Add<InAppReviewManager>();
  registry.Add<UmpManager>();
  registry.Add<LowMemory>();
  registry.Add<RigidbodyGravity>();
  registry.Add<RigidbodySleep>();
  registry.Add<ChangeColors>();
  registry.Add<BuildingsColors>();
  registry.Add<DC>();
  registry.Add<MouseDrive>();
  // No build switch surrounds this call, so the class is registered in every build that compiles
  // this function, just like the others.
  registry.Add<_TestPlacementManager>();
}

}  // namespace game
