#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "sdk/ConsentSdk.h"

namespace game {

// Runs the consent form when the consent SDK says consent is required, reads
// the purposes the person agreed to (the IAB's TCF string the SDK stores) and
// hands one decision to analytics: '1' when everything the game's analytics
// and ads rely on is consented, '0' for a partial consent. The flow runs once
// per creation and repeats only while the SDK still wants consent after a dismissal.
class UmpManager : public engine::Component {
  SINKHOLE_COMPONENT(UmpManager)
 public:
  static constexpr int kPurposeCount = 11;
  static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";

  bool isTestMode = false;         // adds the makers' test device to the consent debug settings
  std::string testDeviceHashedId;  // the makers' test device, as the SDK hashes it
  std::shared_ptr<sdk::ConsentSdk::Form> _consentForm;
  std::array<char, kPurposeCount> purposeConsentsDefault{};
  char ispersonlizd = '\0';  // the decision; kept through dismissals that match neither pattern

  void Start() override;
  void OnConsentInfoUpdated(const sdk::ConsentSdk::Error& error);
  void LoadForm();
  void OnLoadConsentForm(std::shared_ptr<sdk::ConsentSdk::Form> consentForm, const sdk::ConsentSdk::Error& error);
  void OnDismissForm(const sdk::ConsentSdk::Error& error);
  // Erases every stored setting and loads the current scene again.
  void Restart();

  // Sets every slot to '0', then copies the first 11 characters of `purposes` in.
  static void CopyPurposes(const std::string& purposes, std::array<char, kPurposeCount>& slots);
  // '1' when purposes 1-4, 7, 9 and 10 are all consented, '0' when 1, 2, 7, 9 and 10 are, else `previous`.
  static char Decide(const std::array<char, kPurposeCount>& slots, char previous);

  static void Describe(engine::ComponentTypeBuilder<UmpManager>& t) {
    t.Field("isTestMode", &UmpManager::isTestMode)
        .Field("testDeviceHashedId", &UmpManager::testDeviceHashedId)
        .Method("Restart", &UmpManager::Restart);
  }

 private:
  sdk::ConsentSdk* Sdk() const;
  // The one place the decision leaves for analytics.
  void SendConsentToAnalytics(char decision);
};

}  // namespace game
