/*
 * Writes progression, design and ad events to the analytics log, all as "event" records told apart
 * by their "kind" field, and the initialisation as an "sdk" record. Each call writes straight away
 * and waits for no answer.
 */
#include "sdk/SimulatedEventAnalyticsSdk.h"

#include "sdk/AnalyticsLog.h"

namespace sdk {

void SimulatedEventAnalyticsSdk::Initialize() {
  // Only initialized() reports this flag; the event methods do not look at it.
  initialized_ = true;
  log_.Write("sdk", {{"sdk", "events"}, {"call", "initialize"}});
}

void SimulatedEventAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& name) {
  log_.Write("event", {{"sdk", "events"}, {"kind", "progression"}, {"status", Name(status)}, {"name", name}});
}

void SimulatedEventAnalyticsSdk::AddDesignEvent(const std::string& name) {
  log_.Write("event", {{"sdk", "events"}, {"kind", "design"}, {"name", name}});
}

void SimulatedEventAnalyticsSdk::AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                                            const std::string& placement) {
  log_.Write("event", {{"sdk", "events"},
                       {"kind", "ad"},
                       {"action", Name(action)},
                       {"ad_type", Name(type)},
                       {"ad_sdk", adSdkName},
                       {"placement", placement}});
}

}  // namespace sdk
