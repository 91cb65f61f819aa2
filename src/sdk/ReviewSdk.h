#pragma once
#include <functional>
#include <memory>
#include <optional>

namespace sdk {

// What the game needs of the store's in-app review SDK: a manager per request
// that asks for the review flow and launches it. Whether the store shows the
// prompt is its own business; the game only learns that the launch completed.
class ReviewSdk {
 public:
  enum class ErrorCode { NoError = 0, InternalError = -100 };
  // What a granted request hands over for the launch.
  struct ReviewInfo {
    int id = 0;
  };

  class ReviewManager {
   public:
    virtual ~ReviewManager() = default;
    // Later, on the main thread: the review information, or none with an error code.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ErrorCode)> done) = 0;
    // Later, on the main thread, once the flow has ended (however it went).
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
  };

  virtual ~ReviewSdk() = default;
  virtual std::unique_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace sdk
