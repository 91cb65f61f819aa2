/*
 * Builds custom-event texts and ad-revenue records and hands them to the revenue-analytics SDK of
 * the current world. ReportCustomEvent turns its strings into nested JSON through
 * GetJsonFromParams, while the two revenue methods fill the same record type and map the ad format
 * through GetAdType.
 */
#include "game/analytics/AppmetricaAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "sdk/MediationSdk.h"

namespace game {

namespace {

sdk::RevenueAnalyticsSdk* Sdk() {
  engine::World* world = engine::World::Current();
  return world ? world->services().revenue : nullptr;
}

// One element as a JSON string, quotes included.
std::string Quoted(const std::string& text) {
  // The replace handler writes the Unicode replacement character for invalid UTF-8, where the
  // default handler would throw; -1 keeps the text on one line.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const char* AppmetricaAnalytics::Name(AnalyticsType type) {
  return type == AnalyticsType::GameData ? "GameData" : "Extras";
}

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
  if (IsNullOrEmpty(data)) return;
  if (sdk::RevenueAnalyticsSdk* s = Sdk()) s->ReportEvent(Name(type), GetJsonFromParams(data));
}

std::string AppmetricaAnalytics::GetJsonFromParams(const std::vector<std::string>& data) {
  // The text is returned by value, so a later build does not alter an earlier result. Builds must
  // not overlap on several threads, because they all write to this string.
  static std::string builder;  // one shared builder, reused by every build
  builder.clear();
  // An empty list has to leave here: back() needs an element, and size() - 1 would wrap to a huge
  // count.
  if (data.empty()) return builder;
  for (size_t i = 0; i + 1 < data.size(); ++i) builder += "{" + Quoted(data[i]) + ":";
  builder += Quoted(data.back());
  // The loop opened one object for each element but the last, so three elements need two closing
  // braces and a single one needs none.
  builder.append(data.size() - 1, '}');
  return builder;
}

sdk::RevenueAnalyticsSdk::AdType AppmetricaAnalytics::GetAdType(AdFormat format) {
  using T = sdk::RevenueAnalyticsSdk::AdType;
  switch (format) {
    case AdFormat::Banner:
      return T::Banner;
    case AdFormat::MREC:
      return T::Mrec;
    case AdFormat::Interstitial:
      return T::Interstitial;
    case AdFormat::Rewarded:
      return T::Rewarded;
    case AdFormat::AppOpen:  // the SDK has no app-open type
      return T::Other;
    case AdFormat::NativeAd:
      return T::Native;
  }
  // Reached when a number outside the enumeration was cast to AdFormat.
  return T::Other;
}

void AppmetricaAnalytics::ReportRevenue_Applovin(const sdk::MediationEvent* maxAd, AdFormat format,
                                                 const std::string&) {
  sdk::RevenueAnalyticsSdk* s = Sdk();
  if (!maxAd || !s) return;
  s->ReportAdRevenue({maxAd->revenue, "USD", GetAdType(format), maxAd->networkName, maxAd->unit});
}

void AppmetricaAnalytics::ReportRevenue_Admob(double revenue, AdFormat format, const std::string& adUnit,
                                              const std::string&) {
  sdk::RevenueAnalyticsSdk* s = Sdk();
  if (!s) return;
  s->ReportAdRevenue({revenue, "USD", GetAdType(format), "Admob_Native", adUnit});
}

}  // namespace game
