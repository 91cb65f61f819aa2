#pragma once
#include <functional>

namespace sdk {

// Where the review stand-in shows the store's rating prompt in a window.
class ReviewScreen {
 public:
  virtual ~ReviewScreen() = default;
  virtual void ShowPrompt() = 0;
  virtual void HidePrompt() = 0;

  // Set by the SDK: the person closed the prompt, with 1 to 5 stars or 0 for "not now".
  std::function<void(int stars)> onClosed;
};

}  // namespace sdk
