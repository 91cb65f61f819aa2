/*
 * Plays the store's review flow: managers forward requests and launches to the SDK object that
 * made them, which traces the call and answers through the dispatcher. Launches made while a
 * prompt is up share one waiting list, and closing the prompt completes them all.
 */
#include "sdk/SimulatedReviewSdk.h"

#include "engine/automation/Trace.h"
#include "engine/core/Services.h"
#include "sdk/ReviewScreen.h"

namespace sdk {

namespace {
constexpr double kAnswerDelay = 0.25;  // the store's round trip
}

class SimulatedReviewSdk::Manager : public ReviewManager {
 public:
  explicit Manager(SimulatedReviewSdk& sdk) : sdk_(sdk) {}
  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ErrorCode)> done) override {
    sdk_.Request(std::move(done));
  }
  void LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) override { sdk_.Launch(std::move(done)); }

 private:
  // A plain reference, so the SDK object must outlive its managers.
  SimulatedReviewSdk& sdk_;
};

SimulatedReviewSdk::SimulatedReviewSdk(engine::Services& services, ReviewSim sim) : services_(services), sim_(sim) {}

SimulatedReviewSdk::~SimulatedReviewSdk() {
  if (screen_) screen_->onClosed = nullptr;
}

std::unique_ptr<ReviewSdk::ReviewManager> SimulatedReviewSdk::CreateManager() {
  return std::make_unique<Manager>(*this);
}

void SimulatedReviewSdk::SetScreen(ReviewScreen* screen) {
  if (screen_) {
    // Unhooked first, so that hiding the prompt cannot call back into Closed.
    screen_->onClosed = nullptr;
    screen_->HidePrompt();
  }
  // Launches waiting on a prompt that goes away end now.
  if (!waiting_.empty()) Closed(0);
  screen_ = screen;
  if (screen_) screen_->onClosed = [this](int stars) { Closed(stars); };
}

void SimulatedReviewSdk::Call(const char* call) {
  if (services_.trace) services_.trace->Write("sdk", {{"sdk", "review"}, {"call", call}});
}

void SimulatedReviewSdk::Request(std::function<void(std::optional<ReviewInfo>, ErrorCode)> done) {
  Call("review_request");
  std::optional<ReviewInfo> info;
  // Ids advance on granted requests only; a refusal leaves info empty, which selects InternalError
  // below.
  if (sim_.requestSucceeds) info = ReviewInfo{nextInfo_++};
  const ErrorCode code = info ? ErrorCode::NoError : ErrorCode::InternalError;
  services_.dispatcher.Post(kAnswerDelay, [info, code, done = std::move(done)] {
    if (done) done(info, code);
  });
}

void SimulatedReviewSdk::Launch(std::function<void()> done) {
  Call("review_launch");
  if (!screen_) {
    services_.dispatcher.Post(0.0, [done = std::move(done)] {
      if (done) done();
    });
    return;
  }
  // Read before the push: of two launches in a row, the first shows the prompt and the second only
  // joins the list.
  const bool alreadyShowing = !waiting_.empty();
  waiting_.push_back(std::move(done));
  if (!alreadyShowing) screen_->ShowPrompt();
}

// The star count is ignored, so a dismissal and a rating complete the launches alike.
void SimulatedReviewSdk::Closed(int) {
  if (screen_) screen_->HidePrompt();
  for (auto& done : waiting_)
    services_.dispatcher.Post(0.0, [done = std::move(done)] {
      if (done) done();
    });
  waiting_.clear();
}

}  // namespace sdk
