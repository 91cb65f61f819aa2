#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Asks the store for the in-app review prompt. Absent until the review SDK is wired in.
class InAppReviewManager : public engine::Component {
  SINKHOLE_COMPONENT(InAppReviewManager)
 public:
  static inline engine::Ref<InAppReviewManager> instance;
  int requests = 0;  // how many prompts this process asked for
  void Awake() override {
    if (!instance) instance = this;
  }
  void Review() { ++requests; }
  static void Describe(engine::ComponentTypeBuilder<InAppReviewManager>&) {}
};

}  // namespace game
