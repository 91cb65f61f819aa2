#pragma once
#include "sdk/AnalyticsLog.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/RemoteConfigSim.h"

namespace engine {
class Dispatcher;
}

namespace sdk {

// The analytics and remote-configuration SDK's stand-in. Events and the calls
// that change what the SDK sends become records of the analytics log
// ({"type":"event","sdk":"analytics",...}, {"type":"sdk","sdk":"analytics","call":...});
// the dependency check, the defaults, the fetch and the activation answer as the
// sim section says, each `delay` seconds later through the dispatcher.
class SimulatedAnalyticsSdk : public AnalyticsSdk {
 public:
  SimulatedAnalyticsSdk(engine::Dispatcher& dispatcher, AnalyticsLog& log, RemoteConfigSim sim);

  void CheckDependencies(Answer<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
  void SetConsent(const Consent& consent) override;
  void SetDefaults(const std::map<std::string, std::string>& defaults, Answer<void()> done) override;
  void Fetch(double cacheSeconds, Answer<void(const FetchTask&)> done) override;
  FetchStatus LastFetchStatus() const override { return lastFetch_; }
  void Activate(Answer<void(bool activated)> done) override;
  std::optional<int64_t> GetLong(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;

 private:
  // A call with flat fields: a record of the analytics log that allocates nothing to send.
  void Call(const char* call, std::initializer_list<LogField> fields = {});

  engine::Dispatcher& dispatcher_;
  AnalyticsLog& log_;
  RemoteConfigSim sim_;
  FetchStatus lastFetch_ = FetchStatus::Pending;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;  // fetched and not yet activated
  std::map<std::string, std::string> activated_;
};

}  // namespace sdk
