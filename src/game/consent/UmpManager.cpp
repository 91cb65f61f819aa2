/*
 * Drives the consent flow as a chain of SDK callbacks: Start requests the consent info,
 * OnConsentInfoUpdated loads a form if one is available, OnLoadConsentForm shows it when consent
 * is required, and OnDismissForm turns the stored answer into a decision and loads the form again.
 * An error or a missing SDK ends the chain at that step. The decision lives in ispersonlizd
 * between dismissals.
 */
#include "game/consent/UmpManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/settings/Prefs.h"
#include "game/analytics/FirebaseManager.h"

namespace game {

namespace {

// Purposes are numbered from 1 and slots from 0, so purpose 7 is read from slots[6]; each number
// passed must lie between 1 and kPurposeCount.
bool AllConsented(const std::array<char, UmpManager::kPurposeCount>& slots, std::initializer_list<int> purposes) {
  for (int purpose : purposes)
    if (slots[purpose - 1] != '1') return false;
  return true;
}

}  // namespace

sdk::ConsentSdk* UmpManager::Sdk() const {
  return world().services().consent;
}

void UmpManager::Start() {
  sdk::ConsentSdk* consent = Sdk();
  if (!consent) return;
  sdk::ConsentSdk::RequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debug.geography = sdk::ConsentSdk::DebugGeography::Eea;
  request.debug.testDeviceHashedIds.push_back("");
  if (isTestMode) request.debug.testDeviceHashedIds.push_back(testDeviceHashedId);
  // The callback may arrive after this component is gone, so it holds a Ref and looks it up again
  // instead of capturing this.
  engine::Ref<UmpManager> self = this;
  consent->RequestConsentInfoUpdate(request, [self](const sdk::ConsentSdk::Error& error) {
    if (UmpManager* ump = self.get()) ump->OnConsentInfoUpdated(error);
  });
}

void UmpManager::OnConsentInfoUpdated(const sdk::ConsentSdk::Error& error) {
  sdk::ConsentSdk* consent = Sdk();
  if (!error && consent && consent->IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
  sdk::ConsentSdk* consent = Sdk();
  if (!consent) return;
  engine::Ref<UmpManager> self = this;
  consent->LoadForm([self](std::shared_ptr<sdk::ConsentSdk::Form> form, const sdk::ConsentSdk::Error& error) {
    if (UmpManager* ump = self.get()) ump->OnLoadConsentForm(std::move(form), error);
  });
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<sdk::ConsentSdk::Form> consentForm,
                                   const sdk::ConsentSdk::Error& error) {
  sdk::ConsentSdk* consent = Sdk();
  if (error || !consent) return;
  // Kept in the member because Show takes the form by reference; the shared pointer keeps it alive
  // after this method returns.
  _consentForm = std::move(consentForm);
  // This check ends the loop that OnDismissForm starts: once the status is no longer Required, the
  // reloaded form is kept but not shown.
  if (!_consentForm || consent->consentStatus() != sdk::ConsentSdk::Status::Required) return;
  engine::Ref<UmpManager> self = this;
  consent->Show(*_consentForm, [self](const sdk::ConsentSdk::Error& dismissError) {
    if (UmpManager* ump = self.get()) ump->OnDismissForm(dismissError);
  });
}

void UmpManager::OnDismissForm(const sdk::ConsentSdk::Error& error) {
  sdk::ConsentSdk* consent = Sdk();
  if (error || !consent) return;
  const std::string purposes = consent->GetSharedPreferencesString(kPurposeConsentsKey);
  // Runs before the empty check, so an empty answer still resets the slots to '0', while the
  // earlier decision stays and nothing is sent.
  CopyPurposes(purposes, purposeConsentsDefault);
  if (!purposes.empty()) {
    for (size_t i = 0; i < purposes.size() && i < kPurposeCount; ++i)
      engine::Log::Write("purpose " + std::to_string(i + 1) + ": " + purposes[i]);
    ispersonlizd = Decide(purposeConsentsDefault, ispersonlizd);
    SendConsentToAnalytics(ispersonlizd);
  }
  // The form shows again only while the SDK still wants consent.
  LoadForm();
}

void UmpManager::Restart() {
  // The settings are erased before the reload, so the scene's components start from cleared
  // values.
  engine::Prefs::DeleteAll();
  world().scenes().ReloadActiveScene();
}

void UmpManager::CopyPurposes(const std::string& purposes, std::array<char, kPurposeCount>& slots) {
  // Filling first means a short string counts as refusal for the rest: "11" leaves purposes 3 to
  // 11 at '0'.
  slots.fill('0');
  for (size_t i = 0; i < purposes.size() && i < slots.size(); ++i) slots[i] = purposes[i];
}

char UmpManager::Decide(const std::array<char, kPurposeCount>& slots, char previous) {
  // The fuller list must be tested first, since slots that pass it also pass the second one.
  // "11110010110" gives '1', "11000010110" lacks 3 and 4 and gives '0', and "11110000000" lacks 7,
  // 9 and 10 and returns `previous`.
  if (AllConsented(slots, {1, 2, 3, 4, 7, 9, 10})) return '1';
  if (AllConsented(slots, {1, 2, 7, 9, 10})) return '0';
  return previous;
}

void UmpManager::SendConsentToAnalytics(char decision) {
  // With no FirebaseManager alive the decision is not sent, though ispersonlizd still holds it.
  if (FirebaseManager* firebase = FirebaseManager::Instance.get()) firebase->SendFirebaseConsentDetail(decision);
}

}  // namespace game
