#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace sdk {

// What the game needs of the analytics and remote-configuration SDK. The
// dependency check, the defaults, the fetch and the activation answer later,
// on the main thread, through their callbacks (held inline: asking allocates nothing).
class AnalyticsSdk {
 public:
  enum class DependencyStatus { Available, UnavailableOther };
  enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
  enum class ConsentStatus { Granted, Denied };
  enum class FetchStatus { Success, Failure, Pending };
  // How the fetch task ended.
  struct FetchTask {
    bool completed = false;
    bool cancelled = false;
    bool faulted = false;
  };
  // A parameter's value keeps the type it was sent with.
  using Value = std::variant<std::string, double, int64_t>;
  struct Parameter {
    std::string name;
    Value value;
  };
  using Consent = std::vector<std::pair<ConsentType, ConsentStatus>>;
  template <class Signature>
  using Answer = engine::InlineFunction<Signature>;

  virtual ~AnalyticsSdk() = default;

  virtual void CheckDependencies(Answer<void(DependencyStatus)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;
  // The consent types in the order given.
  virtual void SetConsent(const Consent& consent) = 0;

  // Remote configuration: defaults, a fetch from the server (`cacheSeconds` 0
  // always asks it), and activation of what was fetched. Reads give the active
  // value of a key, or nothing when the key has none (or, read as a whole number, is not one).
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults, Answer<void()> done) = 0;
  virtual void Fetch(double cacheSeconds, Answer<void(const FetchTask&)> done) = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
  virtual void Activate(Answer<void(bool activated)> done) = 0;
  virtual std::optional<int64_t> GetLong(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;

  static const char* Name(ConsentType type);
  static const char* Name(ConsentStatus status);
};

}  // namespace sdk
