#pragma once
#include <string>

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

  // `name`: the overlay's root object; `network`: which network's stand-in it draws
  // for, in its labels ("" for the mediation's).
  explicit AdOverlay(engine::World& world, const std::string& name = "AdOverlay", const std::string& network = "");
  ~AdOverlay() override;

  void ShowFullScreen(const std::string& kind, bool rewarded, double closeAfter) override;
  void SetSecondsLeft(double seconds) override;
  void HideFullScreen() override;
  void ShowView(AdFormat format, AdAnchor anchor) override;
  void HideView(AdFormat format) override;

 private:
  engine::GameObject& Build(engine::World& world, const std::string& name, const std::string& network);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::Text> kind_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::Text> closeLabel_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::GameObject> mrec_;
  bool rewarded_ = false;
};

}  // namespace sdk
