#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "sdk/ReviewScreen.h"

namespace engine {
class World;
class GameObject;
class Text;
class Button;
}  // namespace engine

namespace sdk {

// The store's rating prompt as a small modal dialogue: five stars, "Submit"
// once a star is picked, and "Not now". Its backdrop takes every press.
class ReviewDialog : public ReviewScreen {
 public:
  static constexpr int kSortingOrder = 1100;
  static constexpr int kStars = 5;

  explicit ReviewDialog(engine::World& world);
  ~ReviewDialog() override;

  void ShowPrompt() override;
  void HidePrompt() override;
  int stars() const { return stars_; }

 private:
  void Build(engine::World& world);
  void Rate(int stars);
  void Close(int stars);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> dialogue_;
  std::array<engine::Ref<engine::Text>, kStars> starLabels_;
  engine::Ref<engine::Button> submit_;
  engine::Ref<engine::Text> submitLabel_;
  int stars_ = 0;
};

}  // namespace sdk
