/*
 * Turns one paid ad impression into reports for the attribution, analytics and revenue-analytics
 * SDKs. The entry points take dollars, which FromMicros derives from micros, and send them through
 * Track and AdImpression; Secondary and AppOpen share SecondaryImpression for those two steps. The
 * services are looked up through the current world at each send, so nothing is cached between
 * impressions.
 */
#include "game/analytics/AdRevenueReport.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"

namespace game {

namespace {

engine::Services* Services() {
  engine::World* world = engine::World::Current();
  return world ? &world->services() : nullptr;
}

// The secondary network's paid values are reported in dollars whatever currency it names.
constexpr const char* kCurrency = "USD";

void Track(sdk::AttributionSdk::AdRevenue revenue) {
  if (engine::Services* s = Services(); s && s->attribution) s->attribution->TrackAdRevenue(revenue);
}

void AdImpression(const std::vector<sdk::AnalyticsSdk::Parameter>& parameters) {
  if (engine::Services* s = Services(); s && s->analytics) s->analytics->LogEvent("ad_impression", parameters);
}

void SecondaryImpression(double revenue) {
  // The two nullopt fields are the ones Mediation fills with the network name and the joined
  // format and unit text.
  Track({"admob_sdk", revenue, kCurrency, std::nullopt, std::nullopt});
  AdImpression({{"ad_platform", std::string("AdMob")}, {"value", revenue}, {"currency", std::string(kCurrency)}});
}

}  // namespace

double AdRevenueReport::FromMicros(int64_t micros) {
  // The cast to float keeps 24 significant bits, so amounts above 16777216 micros may be rounded
  // before the division. Dividing in double would change the digits that the reports carry.
  return static_cast<double>(static_cast<float>(micros) / 1000000.f);
}

void AdRevenueReport::Mediation(const sdk::MediationEvent* impression, AppmetricaAnalytics::AdFormat format) {
  if (!impression) return;
  const double r = impression->revenue;
  AdImpression({{"ad_platform", std::string("AppLovin")},
                {"ad_source", impression->networkName},
                {"ad_unit_name", impression->unit},
                {"ad_format", impression->formatLabel},
                {"value", r},
                {"currency", std::string("USD")}});
  // The last field joins label and unit: "BANNER" and "u1" give "BANNER_u1".
  Track({"applovin_max_sdk", r, "USD", impression->networkName, impression->formatLabel + "_" + impression->unit});
  AppmetricaAnalytics::ReportRevenue_Applovin(impression, format);
  engine::Log::Write("MAX Rev: " + engine::ShortestText(r));
}

void AdRevenueReport::Secondary(double revenue, AppmetricaAnalytics::AdFormat format, const std::string& unitId) {
  SecondaryImpression(revenue);
  AppmetricaAnalytics::ReportRevenue_Admob(revenue, format, unitId);
  engine::Log::Write("Admob Rev: " + engine::ShortestText(revenue));
}

void AdRevenueReport::AppOpen(double revenue, AppmetricaAnalytics::AdFormat format, const std::string& unitId) {
  SecondaryImpression(revenue);
  // Of the entry points here, this is the one that feeds the running total; Secondary leaves it
  // alone.
  if (FirebaseManager* firebase = FirebaseManager::Instance.get()) firebase->CheckTheRevenue(revenue);
  AppmetricaAnalytics::ReportRevenue_Admob(revenue, format, unitId);
}

}  // namespace game
