/*
 * Plays the consent flow: an information update, loading a form, showing it and storing the
 * choice. At most one form shows at a time, held in showing_ with its callback, and the screen's
 * choice, a scenario's event and the headless timer all end it through Dismiss. Dismiss stores the
 * purposes and raises the dismissal count, from which consentStatus works out its answer. The
 * posted answers that hold `this` need the object to outlive them.
 */
#include "sdk/SimulatedConsentSdk.h"

#include <algorithm>

#include "engine/automation/Trace.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "sdk/ConsentScreen.h"

namespace sdk {

namespace {

// The stand-in's answers take a moment, as the real SDK's round trips do.
constexpr double kAnswerDelay = 0.25;

// No error becomes a JSON null, so the field is present in every answer's record.
nlohmann::ordered_json ErrorField(const ConsentSdk::Error& error) {
  return error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
}

}  // namespace

const char* ConsentSdk::Name(Status status) {
  switch (status) {
    case Status::Unknown:
      return "unknown";
    case Status::NotRequired:
      return "not_required";
    case Status::Required:
      return "required";
    case Status::Obtained:
      return "obtained";
  }
  return "";
}

const char* ConsentSdk::Name(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::Disabled:
      return "disabled";
    case DebugGeography::Eea:
      return "eea";
    case DebugGeography::NotEea:
      return "not_eea";
  }
  return "";
}

SimulatedConsentSdk::SimulatedConsentSdk(engine::Services& services, ConsentSim sim,
                                         std::filesystem::path sharedPreferencesFile, bool interactive)
    : services_(services), sim_(std::move(sim)), prefs_(std::move(sharedPreferencesFile)), interactive_(interactive) {}

// Unhooks the choice handler, which holds `this`. The screen must still be alive here, or have
// been taken away with SetScreen(nullptr) before.
SimulatedConsentSdk::~SimulatedConsentSdk() {
  SetScreen(nullptr);
}

void SimulatedConsentSdk::SetScreen(ConsentScreen* screen) {
  if (screen_) screen_->onChoice = nullptr;
  screen_ = screen;
  if (!screen_) return;
  screen_->onChoice = [this](const std::string& purposes) { Dismiss(purposes); };
  // A form that began showing before this screen was set is drawn at once.
  if (showing_) screen_->ShowForm();
}

void SimulatedConsentSdk::Call(const char* call, nlohmann::ordered_json fields) {
  if (!services_.trace) return;
  nlohmann::ordered_json record = {{"sdk", "consent"}, {"call", call}};
  for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
  services_.trace->Write("sdk", record);
}

void SimulatedConsentSdk::Answer(const char* event, const Error& error, nlohmann::ordered_json fields) {
  if (!services_.trace) return;
  nlohmann::ordered_json record = {{"sdk", "consent"}, {"event", event}, {"error", ErrorField(error)}};
  for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
  services_.trace->Write("sdk_event", record);
}

ConsentSdk::Status SimulatedConsentSdk::consentStatus() {
  if (!sim_.required) return Status::NotRequired;
  // With two purpose strings, 0 or 1 dismissals give Required and 2 give Obtained.
  return dismissals() < static_cast<int>(sim_.purposes.size()) ? Status::Required : Status::Obtained;
}

void SimulatedConsentSdk::RequestConsentInfoUpdate(const RequestParameters& parameters,
                                                   std::function<void(Error)> done) {
  Call("request_update", {{"underAgeOfConsent", parameters.tagForUnderAgeOfConsent},
                          {"debugGeography", Name(parameters.debug.geography)},
                          {"testDeviceIds", parameters.debug.testDeviceHashedIds}});
  const Error error = sim_.updateError ? Error("consent information could not be updated") : std::nullopt;
  services_.dispatcher.Post(kAnswerDelay, [this, error, done = std::move(done)] {
    // The error was settled at the request, but the status is read now, so a form dismissed in
    // between counts.
    Answer("info_updated", error, {{"status", Name(consentStatus())}, {"formAvailable", sim_.formAvailable}});
    if (done) done(error);
  });
}

void SimulatedConsentSdk::LoadForm(std::function<void(std::shared_ptr<Form>, Error)> done) {
  Call("load_form");
  const Error error = sim_.loadError ? Error("the consent form could not be loaded") : std::nullopt;
  std::shared_ptr<Form> form;
  // Only a successful load uses up a form number; a failed one hands over a null form with the
  // error.
  if (!error) form = std::make_shared<Form>(Form{nextForm_++});
  services_.dispatcher.Post(kAnswerDelay, [this, form, error, done = std::move(done)] {
    Answer("form_loaded", error);
    if (done) done(form, error);
  });
}

void SimulatedConsentSdk::Show(const Form& form, std::function<void(Error)> dismissed) {
  Call("show_form", {{"form", form.id}});
  // The second form is refused through its own callback; the one showing keeps its callback and
  // its timer.
  if (showing_) {
    services_.dispatcher.Post(0.0, [dismissed = std::move(dismissed)] {
      if (dismissed) dismissed(Error("a consent form is already showing"));
    });
    return;
  }
  const uint64_t id = nextShowing_++;
  showing_ = Showing{id, std::move(dismissed)};
  if (screen_) screen_->ShowForm();
  if (!interactive_)
    services_.dispatcher.Post(sim_.dismissSeconds, [this, id] {
      // The timer may outlive its form, and the id keeps it from closing a later one. With
      // dismissSeconds 2, form 1 shows at 0 s and a scenario closes it at 1 s; form 2 shows at 1.5
      // s. The first timer fires at 2 s, finds id 2 and does nothing, so form 2 stays until 3.5 s.
      if (showing_ && showing_->id == id) Dismiss(std::nullopt);
    });
}

bool SimulatedConsentSdk::DismissShowing(const std::string& purposes) {
  if (!showing_) return false;
  Dismiss(purposes);
  return true;
}

void SimulatedConsentSdk::Dismiss(std::optional<std::string> chosen) {
  if (!showing_) return;
  // The callback is taken out and showing_ cleared before anything else happens, so a repeated
  // dismissal finds no form and the callback cannot run twice.
  auto dismissed = std::move(showing_->dismissed);
  showing_.reset();
  if (screen_) screen_->HideForm();
  Error error;
  // On this path nothing is stored and the count stays, so the consent status is what it was
  // before the form.
  if (sim_.dismissError) {
    error = "the consent form was dismissed with an error";
    Call("dismiss", {{"error", *error}});
  } else {
    const int done = dismissals();
    // The count picks the string, and the last one repeats: with two strings, counts 0, 1 and 5
    // give indexes 0, 1 and 1. The list must hold at least one string, since the index is used
    // even when `chosen` is given.
    const size_t next = std::min(static_cast<size_t>(done), sim_.purposes.size() - 1);
    const std::string purposes = chosen.value_or(sim_.purposes[next]);
    Call("dismiss", {{"purposes", purposes}});
    const bool stored = prefs_.SetString(kPurposeConsentsKey, purposes);
    // SetInt comes first in the condition so that the count is written even when the string could
    // not be. A crash between the two writes leaves the new string with the old count.
    if (!prefs_.SetInt(kDismissalsKey, done + 1) || !stored)
      engine::Log::Write("consent: " + prefs_.file().string() + " could not be written");
  }
  services_.dispatcher.Post(0.0, [error, dismissed = std::move(dismissed)] {
    if (dismissed) dismissed(error);
  });
}

std::string SimulatedConsentSdk::GetSharedPreferencesString(const std::string& key) {
  // A missing key and a stored empty text read the same to the caller.
  const std::string value = prefs_.GetString(key).value_or("");
  Call("read_purposes", {{"key", key}, {"value", value}});
  return value;
}

}  // namespace sdk
