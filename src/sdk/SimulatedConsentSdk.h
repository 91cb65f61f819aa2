#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sdk/ConsentSdk.h"
#include "sdk/ConsentSim.h"
#include "sdk/SharedPreferences.h"

namespace engine {
struct Services;
}

namespace sdk {

class ConsentScreen;

// The consent-management SDK's stand-in. Consent is required as the sim file
// says, for as many dismissals as the sim has purpose strings; the count and
// the stored TCF string live in the shared preferences, so a later launch on
// the same data folder finds consent obtained. Every answer comes through the
// main-thread dispatcher. Every call is traced as {"type":"sdk","sdk":"consent",...}
// and every answer as {"type":"sdk_event","sdk":"consent",...} when delivered.
//
// The form is dismissed by the person in a window (the dialogue's choice is
// stored), or headless `dismissSeconds` after it showed with the sim's next
// string, or sooner by a scenario's "consent" event with that event's string.
class SimulatedConsentSdk : public ConsentSdk {
 public:
  static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
  // How many times the form has been dismissed on this install (the stand-in's own key).
  static constexpr const char* kDismissalsKey = "StandIn_ConsentFormDismissals";

  // `interactive`: a person answers the form in a window, so the sim never dismisses it.
  SimulatedConsentSdk(engine::Services& services, ConsentSim sim, std::filesystem::path sharedPreferencesFile,
                      bool interactive);
  ~SimulatedConsentSdk() override;

  void RequestConsentInfoUpdate(const RequestParameters& parameters, std::function<void(Error)> done) override;
  bool IsConsentFormAvailable() override { return sim_.formAvailable; }
  Status consentStatus() override;
  void LoadForm(std::function<void(std::shared_ptr<Form>, Error)> done) override;
  void Show(const Form& form, std::function<void(Error)> dismissed) override;
  std::string GetSharedPreferencesString(const std::string& key) override;

  // Draws the form from now on (null: none).
  void SetScreen(ConsentScreen* screen);
  // A scenario's "consent" event: dismisses the showing form, storing `purposes`. False when none shows.
  bool DismissShowing(const std::string& purposes);
  bool formShowing() const { return showing_.has_value(); }
  const SharedPreferences& sharedPreferences() const { return prefs_; }

 private:
  struct Showing {
    uint64_t id;
    std::function<void(Error)> dismissed;
  };

  void Call(const char* call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  void Answer(const char* event, const Error& error, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  // Closes the showing form; `chosen` is the person's or the scenario's string, else the sim's next.
  void Dismiss(std::optional<std::string> chosen);
  int dismissals() const { return prefs_.GetInt(kDismissalsKey, 0); }

  engine::Services& services_;
  ConsentSim sim_;
  SharedPreferences prefs_;
  bool interactive_;
  ConsentScreen* screen_ = nullptr;
  std::optional<Showing> showing_;
  uint64_t nextShowing_ = 1;
  int nextForm_ = 1;
};

}  // namespace sdk
