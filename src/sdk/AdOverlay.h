#pragma once
#include "engine/core/Ref.h"
#include "sdk/AdScreen.h"

namespace engine {
class World;
class GameObject;
class Text;
class Button;
}  // namespace engine

namespace sdk {

// The stand-in SDK's ads as interface objects on a canvas of their own, above
// the game's and kept across scene loads, so they show in the window and in
// screenshots alike. Each takes the pointer where it lies, so a press on an
// ad never reaches the game; the full-screen ad's buttons stay live while the
// game is paused.
class AdOverlay : public AdScreen {
 public:
  static constexpr int kSortingOrder = 1000;

  explicit AdOverlay(engine::World& world);
  ~AdOverlay() override;

  void ShowFullScreen(AdFormat format, double closeAfter) override;
  void SetSecondsLeft(double seconds) override;
  void HideFullScreen() override;
  void ShowView(AdFormat format, AdAnchor anchor) override;
  void HideView(AdFormat format) override;

 private:
  engine::GameObject& Build(engine::World& world);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::Text> kind_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::Text> closeLabel_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::GameObject> mrec_;
  AdFormat showing_ = AdFormat::Interstitial;
};

}  // namespace sdk
