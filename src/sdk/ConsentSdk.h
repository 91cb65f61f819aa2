#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// What the game needs of the consent-management SDK. Every answer comes
// later, on the main thread, never inside the call that asked.
class ConsentSdk {
 public:
  enum class Status { Unknown, NotRequired, Required, Obtained };
  enum class DebugGeography { Disabled, Eea, NotEea };

  struct DebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
  };
  struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugSettings debug;
  };
  // A form the SDK has loaded; shown through the SDK.
  struct Form {
    int id = 0;
  };
  // An error's message; none means the step went through.
  using Error = std::optional<std::string>;

  virtual ~ConsentSdk() = default;

  virtual void RequestConsentInfoUpdate(const RequestParameters& parameters, std::function<void(Error)> done) = 0;
  virtual bool IsConsentFormAvailable() = 0;
  virtual Status consentStatus() = 0;
  virtual void LoadForm(std::function<void(std::shared_ptr<Form>, Error)> done) = 0;
  // `dismissed` runs once the person (or the sim) has closed the form.
  virtual void Show(const Form& form, std::function<void(Error)> dismissed) = 0;
  // A text the SDK stored in the app's shared preferences ("IABTCF_PurposeConsents"); empty when unset.
  virtual std::string GetSharedPreferencesString(const std::string& key) = 0;

  static const char* Name(Status status);
  static const char* Name(DebugGeography geography);
};

}  // namespace sdk
