#pragma once
#include <functional>
#include <string>

namespace sdk {

// Where the consent stand-in shows its form in a window: a modal dialogue
// whose choice comes back as one '1' or '0' per purpose. Headless runs may
// have none; the SDK behaves the same without it.
class ConsentScreen {
 public:
  static constexpr int kPurposeCount = 11;

  virtual ~ConsentScreen() = default;
  virtual void ShowForm() = 0;
  virtual void HideForm() = 0;

  // Set by the SDK: the person closed the form with this choice ("11111111111" consents to all).
  std::function<void(const std::string& purposes)> onChoice;
};

}  // namespace sdk
