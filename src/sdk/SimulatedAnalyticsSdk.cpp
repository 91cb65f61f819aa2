/*
 * Records analytics calls in the log and plays a remote-configuration service from a
 * RemoteConfigSim. Configuration values pass through three stores: SetDefaults fills defaults_, a
 * successful Fetch fills fetched_, and Activate moves fetched_ into activated_, where GetString
 * looks first. Fetched values therefore stay invisible until an Activate answers. The delayed
 * answers of Fetch and Activate hold `this`, so the object must outlive them.
 */
#include "sdk/SimulatedAnalyticsSdk.h"

#include <array>

#include "engine/core/Dispatcher.h"
#include "engine/core/NumberText.h"

namespace sdk {

const char* AnalyticsSdk::Name(ConsentType type) {
  switch (type) {
    case ConsentType::AnalyticsStorage:
      return "analytics_storage";
    case ConsentType::AdStorage:
      return "ad_storage";
    case ConsentType::AdUserData:
      return "ad_user_data";
    case ConsentType::AdPersonalization:
      return "ad_personalization";
  }
  // Reached by a value the switch does not name.
  return "analytics_storage";
}

const char* AnalyticsSdk::Name(ConsentStatus status) {
  return status == ConsentStatus::Granted ? "granted" : "denied";
}

SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(engine::Dispatcher& dispatcher, AnalyticsLog& log, RemoteConfigSim sim)
    : dispatcher_(dispatcher), log_(log), sim_(std::move(sim)) {}

void SimulatedAnalyticsSdk::Call(const char* call, std::initializer_list<LogField> fields) {
  constexpr size_t kMostFields = 6;
  // Eight slots: two fixed ones and up to six from the caller. The span ends at n, so unused slots
  // are not sent: "activate" sends 2 fields and "set_user_property" sends 4.
  std::array<LogField, kMostFields + 2> record{LogField("sdk", "analytics"), LogField("call", call)};
  size_t n = 2;
  for (const LogField& f : fields)
    if (n < record.size()) record[n++] = f;  // every call here has at most kMostFields
  log_.Write("sdk", std::span<const LogField>(record.data(), n));
}

void SimulatedAnalyticsSdk::CheckDependencies(Answer<void(DependencyStatus)> done) {
  // The status is settled now; the delay applies to its delivery.
  const DependencyStatus status =
      sim_.dependencyAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
  dispatcher_.Post(sim_.delay, [done = std::move(done), status] {
    if (done) done(status);
  });
}

void SimulatedAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  Call("enable_collection", {{"enabled", enabled}});
}

void SimulatedAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  Call("set_user_property", {{"name", name}, {"value", value}});
}

void SimulatedAnalyticsSdk::SetUserId(const std::string& id) {
  Call("set_user_id", {{"id", id}});
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  // Each parameter becomes a [name, value] pair in a list rather than a key of an object, so order
  // and repeated names survive. The visit keeps the value's own type in the JSON.
  for (const Parameter& p : parameters)
    std::visit([&](const auto& v) { params.push_back(nlohmann::ordered_json::array({p.name, v})); }, p.value);
  log_.Write("event", {{"sdk", "analytics"}, {"name", name}, {"params", params}});
}

void SimulatedAnalyticsSdk::SetConsent(const Consent& consent) {
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (const auto& [type, status] : consent) pairs.push_back(nlohmann::ordered_json::array({Name(type), Name(status)}));
  log_.Write("sdk", {{"sdk", "analytics"}, {"call", "set_consent"}, {"consent", pairs}});
}

void SimulatedAnalyticsSdk::SetDefaults(const std::map<std::string, std::string>& defaults, Answer<void()> done) {
  Call("set_defaults", {{"defaults", defaults}});
  // The defaults can be read as soon as this returns, before `done` is called.
  defaults_ = defaults;
  dispatcher_.Post(sim_.delay, [done = std::move(done)] {
    if (done) done();
  });
}

void SimulatedAnalyticsSdk::Fetch(double cacheSeconds, Answer<void(const FetchTask&)> done) {
  Call("fetch", {{"cache_seconds", cacheSeconds}});
  dispatcher_.Post(sim_.delay, [this, done = std::move(done)] {
    FetchTask task;
    task.completed = true;
    // A fetch can fail without being faulted: any outcome but Success sets LastFetchStatus to
    // Failure, while `faulted` is true for Faulted alone. A caller has to look at both.
    task.faulted = sim_.fetch == RemoteConfigSim::Fetch::Faulted;
    lastFetch_ = sim_.fetch == RemoteConfigSim::Fetch::Success ? FetchStatus::Success : FetchStatus::Failure;
    // A failed fetch leaves alone what an earlier one brought, so that can still be activated.
    if (lastFetch_ == FetchStatus::Success) fetched_ = sim_.values;
    if (done) done(task);
  });
}

void SimulatedAnalyticsSdk::Activate(Answer<void(bool activated)> done) {
  Call("activate");
  dispatcher_.Post(sim_.delay, [this, done = std::move(done)] {
    // True when a fetch has succeeded since the last activation. After one good fetch, the first
    // Activate answers true and a second answers false, with the activated values kept.
    const bool activated = fetched_.has_value();
    // The new set replaces the old one whole: a key missing from it falls back to its default, not
    // to the value activated before.
    if (fetched_) activated_ = *std::exchange(fetched_, std::nullopt);
    if (done) done(activated);
  });
}

std::optional<std::string> SimulatedAnalyticsSdk::GetString(const std::string& key) const {
  if (auto it = activated_.find(key); it != activated_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

// Only the text GetString picks is parsed; when an activated text is no whole number, the default
// is not tried instead.
std::optional<int64_t> SimulatedAnalyticsSdk::GetLong(const std::string& key) const {
  const auto text = GetString(key);
  return text ? engine::ParseWholeNumber(*text) : std::nullopt;
}

}  // namespace sdk
