#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/ConsentScreen.h"

namespace engine {
class World;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace sdk {

// The consent form as a modal dialogue above everything on screen: consent to
// all, refuse all, or choose purposes 1 to 11 one by one. Its dimmed backdrop
// takes every press, so nothing reaches the game while it shows.
class ConsentDialog : public ConsentScreen {
 public:
  static constexpr int kSortingOrder = 1100;  // above the ads

  explicit ConsentDialog(engine::World& world);
  ~ConsentDialog() override;

  void ShowForm() override;
  void HideForm() override;

  // The purposes ticked on the choice page, as the form would store them.
  std::string Chosen() const;

 private:
  void Build(engine::World& world);
  void ShowPage(bool purposes);
  void Toggle(int purpose);
  void ShowTick(int purpose);
  void Choose(const std::string& purposes);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> dialogue_;
  engine::Ref<engine::RectTransform> card_;
  engine::Ref<engine::GameObject> notice_;
  engine::Ref<engine::GameObject> purposes_;
  std::array<engine::Ref<engine::Image>, kPurposeCount> ticks_;
  std::array<engine::Ref<engine::GameObject>, kPurposeCount> checks_;
  std::array<bool, kPurposeCount> chosen_{};
};

}  // namespace sdk
