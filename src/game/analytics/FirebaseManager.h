#pragma once
#include <cstdint>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/AnalyticsSdk.h"

namespace game {

// Starts the analytics and remote-configuration SDK once per process (4 s after a
// successful dependency check), fetches the remote configuration once and applies
// "adtimer" (the gap between full-screen ads) and "custom_rev" (the app-open revenue
// threshold); also keeps the app-open revenue total and hands the consent choice over.
// Kept across scene loads; a second one stays inert.
class FirebaseManager : public engine::Component {
  SINKHOLE_COMPONENT(FirebaseManager)
 public:
  using DependencyStatus = sdk::AnalyticsSdk::DependencyStatus;
  using ConsentStatus = sdk::AnalyticsSdk::ConsentStatus;
  // 0.1 as the single-precision value it was authored as, widened.
  static constexpr double kRevenueThreshold = static_cast<double>(0.1f);

  static inline engine::Ref<FirebaseManager> Instance;
  bool isTestMode = false;  // QA mode: tags this install as a test device; configured
  DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;
  bool _firebaseInitialized = false;

  // The remote values as last applied; they live for the whole process.
  static inline int64_t AdTimer = 0;
  static inline std::string revenue_maxValue_St;
  static inline double revenue_maxValue = kRevenueThreshold;

  double custom_revenue = 0.0;             // the stored app-open total, as read
  double currentAccumulatedRevenue = 0.0;  // that total with the current impression
  ConsentStatus _consentStatus = ConsentStatus::Granted;
  sdk::AnalyticsSdk::Consent consentdata;  // in the order first set

  void Awake() override;

  // Events without parameters, or with one text parameter; dropped until the SDK is set up.
  void ReportEvent(const std::string& eventName);
  void ReportEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
  // Adds app-open revenue to the stored total and reports the total once it reaches the threshold.
  void CheckTheRevenue(double rev);
  // '1' grants every consent type, any other character denies them all.
  void SendFirebaseConsentDetail(char ad_Personalization);

  static void Describe(engine::ComponentTypeBuilder<FirebaseManager>& t) {
    t.Field("isTestMode", &FirebaseManager::isTestMode);
  }

 private:
  sdk::AnalyticsSdk* Sdk() const;
  engine::Routine delay();
  void SetUp();
  void FetchRemote();
  void ApplyRemote();
};

}  // namespace game
