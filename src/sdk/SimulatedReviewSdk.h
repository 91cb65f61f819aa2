#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "sdk/ReviewSdk.h"
#include "sdk/ReviewSim.h"

namespace engine {
struct Services;
}

namespace sdk {

class ReviewScreen;

// The in-app review SDK's stand-in. A request is granted or refused as the sim
// file says; a launch shows the rating prompt when a person is at the window
// (the launch completes when they close it) and completes at once otherwise.
// Calls are traced as {"type":"sdk","sdk":"review","call":"review_request"|"review_launch"}.
class SimulatedReviewSdk : public ReviewSdk {
 public:
  SimulatedReviewSdk(engine::Services& services, ReviewSim sim);
  ~SimulatedReviewSdk() override;

  std::unique_ptr<ReviewManager> CreateManager() override;

  // Shows the prompt from now on (null: launches complete at once, as headless).
  void SetScreen(ReviewScreen* screen);
  bool promptShowing() const { return !waiting_.empty(); }

 private:
  class Manager;

  void Call(const char* call);
  void Request(std::function<void(std::optional<ReviewInfo>, ErrorCode)> done);
  void Launch(std::function<void()> done);
  void Closed(int stars);

  engine::Services& services_;
  ReviewSim sim_;
  ReviewScreen* screen_ = nullptr;
  std::vector<std::function<void()>> waiting_;  // launches that complete when the prompt closes
  int nextInfo_ = 1;
};

}  // namespace sdk
