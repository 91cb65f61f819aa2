#pragma once
#include <memory>
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/ReviewSdk.h"

namespace game {

// Asks the store for the in-app review prompt (the game does so when the fifth
// and the twenty-fifth level templates load). Whether the store shows it is
// the store's decision; a refused request is not tried again.
class InAppReviewManager : public engine::Component {
  SINKHOLE_COMPONENT(InAppReviewManager)
 public:
  // The newest manager to reach its first frame.
  static inline engine::Ref<InAppReviewManager> instance;

  std::unique_ptr<sdk::ReviewSdk::ReviewManager> _reviewManager;  // a fresh one per request
  std::optional<sdk::ReviewSdk::ReviewInfo> _playReviewInfo;      // the current request's information

  void Start() override;
  void Review();
  engine::Routine RequestReview();

  static void Describe(engine::ComponentTypeBuilder<InAppReviewManager>& t) {
    t.Method("Review", &InAppReviewManager::Review);
  }
};

}  // namespace game
