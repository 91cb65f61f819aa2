/*
 * Checks how one ad payment becomes reports to the analytics, attribution and revenue SDKs, and in
 * what order. Most tests boot the analytics fixture, call a paid handler directly or let an ad
 * show, and compare the records that follow. App-open payments also go through a running total in
 * the stored settings, which sends an extra event and returns to 0 when it passes a threshold; the
 * other payments tested here leave that total alone. The last two tests cover the JSON text and
 * the ad type mapping used for these reports.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "game/analytics/AdRevenueReport.h"
#include "game/analytics/AppmetricaAnalytics.h"

namespace {

using game::AdRevenueReport;
using nlohmann::json;
using Format = game::AppmetricaAnalytics::AdFormat;

class AdRevenueReportTest : public AnalyticsFixture {};

TEST_F(AdRevenueReportTest, AMediationImpressionGoesToAnalyticsThenAttributionThenRevenue) {
  BootAnalytics({.mediation = R"({"interstitial": {"revenue": 0.0025, "networkName": "N", "formatLabel": "INTER"}})"});
  // By 21 s the interstitial has loaded and the 20 s gap between ads has passed.
  RunUntil(21);
  // Marks where the records of the show begin, so that those from booting and loading are left
  // out.
  const size_t before = Sent().size();
  ads->ShowInterstitial("Win_NoThanks_Lvl5");
  Frames(1);
  std::vector<json> sent;
  for (size_t i = before; i < Sent().size(); ++i)
    if (Sent()[i]["sdk"] != "events") sent.push_back(json(Sent()[i]));
  // Time and frame depend on when the test shows the ad, so they are removed before comparing.
  for (auto& r : sent) r.erase("t"), r.erase("frame");
  // The order of the three records counts, and so does that of params, which is an array of pairs;
  // the key order inside an object does not. The attribution unit joins the format label and the
  // ad unit: INTER and inter-unit give INTER_inter-unit.
  EXPECT_EQ(sent, json::parse(R"([
    {"type": "event", "sdk": "analytics", "name": "ad_impression", "params": [["ad_platform", "AppLovin"],
     ["ad_source", "N"], ["ad_unit_name", "inter-unit"], ["ad_format", "INTER"], ["value", 0.0025], ["currency", "USD"]]},
    {"type": "event", "sdk": "attribution", "source": "applovin_max_sdk", "revenue": 0.0025, "currency": "USD",
     "network": "N", "unit": "INTER_inter-unit"},
    {"type": "event", "sdk": "revenue", "kind": "ad_revenue", "amount": 0.0025, "currency": "USD",
     "ad_type": "interstitial", "network": "N", "unit_id": "inter-unit"}])"));
  EXPECT_EQ(Logs().back(), "MAX Rev: 0.0025");
  EXPECT_FALSE(stored->HasKey("revenue_add"));  // mediation revenue is not added to the running total
}

TEST_F(AdRevenueReportTest, EachMediationHandlerNamesItsAdTypeAndAMissingRecordSendsNothing) {
  BootAnalytics();
  sdk::MediationEvent e;
  e.revenue = 0.004;
  e.unit = "u";
  e.networkName = "N";
  // Pairs each handler with the ad type it must report. The handlers share one signature, so one
  // loop can call them through a member pointer.
  const struct {
    void (game::AdsManager::*handler)(const std::string&, const sdk::MediationEvent*);
    const char* adType;
  } kCases[] = {{&game::AdsManager::AdRevenuePaidEvent_Inter, "interstitial"},
                {&game::AdsManager::AdRevenuePaidEvent_Rewarded, "rewarded"},
                {&game::AdsManager::AdRevenuePaidEvent_Banner, "banner"},
                {&game::AdsManager::AdRevenuePaidEvent_MREC, "mrec"}};
  for (const auto& c : kCases) {
    (ads->*c.handler)("ignored", &e);
    EXPECT_EQ(Sent().back()["ad_type"], c.adType);
    EXPECT_EQ(Sent().back()["unit_id"], "u");  // from the record, never the first argument
    // Counted after the valid call, so that the call with a null record must add nothing.
    const size_t count = Sent().size();
    (ads->*c.handler)("u", nullptr);
    EXPECT_EQ(Sent().size(), count) << c.adType;
  }
  EXPECT_FALSE(stored->HasKey("revenue_add"));
}

TEST_F(AdRevenueReportTest, SecondaryRevenueIsMicrosInSinglePrecisionAlwaysInDollarsUnderOneNetworkName) {
  BootAnalytics();
  // 1500 / 1,000,000 in single precision, widened to double, is 0.001500000013038516. The exact
  // comparisons would catch a change to double arithmetic.
  const double r = AdRevenueReport::FromMicros(1500);
  EXPECT_EQ(r, 0.001500000013038516);
  EXPECT_NE(r, 0.0015);
  admob->paidEvent({1500, "EUR"}, Format::Rewarded, admob->rewardID, "");  // the network's currency is not used
  std::vector<json> sent;
  for (const auto& r : Sent()) sent.push_back(json(r)), sent.back().erase("t"), sent.back().erase("frame");
  // Attribution comes before analytics here, the reverse of the mediation order, and the
  // impression carries only platform, value and currency.
  EXPECT_EQ(sent, json::parse(R"([
    {"type": "event", "sdk": "attribution", "source": "admob_sdk", "revenue": 0.001500000013038516, "currency": "USD"},
    {"type": "event", "sdk": "analytics", "name": "ad_impression", "params": [["ad_platform", "AdMob"],
     ["value", 0.001500000013038516], ["currency", "USD"]]},
    {"type": "event", "sdk": "revenue", "kind": "ad_revenue", "amount": 0.001500000013038516, "currency": "USD",
     "ad_type": "rewarded", "network": "Admob_Native", "unit_id": "admob-rewarded"}])"));
  EXPECT_EQ(Logs().back(), "Admob Rev: 0.001500000013038516");
  EXPECT_FALSE(stored->HasKey("revenue_add"));
}

TEST_F(AdRevenueReportTest, AppOpenRevenueAccumulatesAcrossRestartsUntilTheWidenedThreshold) {
  // One payment of 0.0625 stays below the threshold of about 0.1; two make 0.125 and pass it.
  const sdk::AdValue paid{62500, "USD"};  // 0.0625, exact in binary
  BootAnalytics();
  appOpen->paidEvent(paid, Format::AppOpen, appOpen->AppOpenId);
  EXPECT_EQ(stored->GetString("revenue_add"), "0.0625");
  // Below the threshold there is no custom_ad_impression step.
  EXPECT_EQ(SentSteps(),
            (std::vector<std::string>{"attribution:admob_sdk", "analytics:ad_impression", "revenue:ad_revenue"}));
  EXPECT_EQ(Sent().back()["ad_type"], "other");  // the revenue SDK has no app-open type

  // Leaves only the second boot's records for the checks below.
  records.clear();
  BootAnalytics();  // the app again: the total was kept in the stored settings
  appOpen->paidEvent(paid, Format::AppOpen, appOpen->AppOpenId);
  // The extra event falls between the ordinary impression and the revenue report.
  EXPECT_EQ(SentSteps(), (std::vector<std::string>{"attribution:admob_sdk", "analytics:ad_impression",
                                                   "analytics:custom_ad_impression", "revenue:ad_revenue"}));
  EXPECT_EQ(json(Find({{"name", "custom_ad_impression"}})[0]["params"]),
            json::parse(R"([["value", 0.125], ["currency", "USD"]])"));
  EXPECT_EQ(stored->GetString("revenue_add"), "0");  // what lay above 0.1 is not carried over
  // The last payment and the total that was reported stay in these fields, though the stored total
  // is back to 0.
  EXPECT_EQ(firebase->custom_revenue, 0.0625);
  EXPECT_EQ(firebase->currentAccumulatedRevenue, 0.125);

  // 0.1 exactly stays below the threshold, which is 0.1 in single precision, widened.
  const struct {
    // The total already in the settings, as text. Spaces around it, a plus sign and an exponent
    // are accepted: " +6.25e-2 " reads as 0.0625, and another 0.0625 makes 0.125, which is
    // reported.
    const char* stored;
    // The second case adds 1.49011612e-9, the distance from 0.1 to the single-precision 0.1, which
    // is just enough to reach the threshold.
    double rev;
    // The text left in the settings: the new total while it is below the threshold, or "0" once it
    // has been reported.
    const char* after;
    bool reported;
  } kCases[] = {
      {"0.05", 0.05, "0.1", false},
      {"0.1", 1.49011612e-9, "0", true},
      {"abc", 0.0625, "0.0625", false},  // a stored total that does not parse counts as 0
      {" +6.25e-2 ", 0.0625, "0", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    records.clear();
    // Written straight into the settings, so no case depends on the total left by the one before.
    stored->SetString("revenue_add", c.stored);
    firebase->CheckTheRevenue(c.rev);
    EXPECT_EQ(stored->GetString("revenue_add"), c.after);
    EXPECT_EQ(Find({{"name", "custom_ad_impression"}}).size(), c.reported ? 1u : 0u);
  }

  // The stored total keeps the decimal point on a device that writes numbers with a comma.
  BootAnalytics({.decimalSeparator = ','});
  // Overwrites the total left by the cases above, since the stored settings survive the boot. 0.01
  // + 0.0625 must come out as 0.0725, with a point.
  stored->SetString("revenue_add", "0.01");
  firebase->CheckTheRevenue(0.0625);
  EXPECT_EQ(stored->GetString("revenue_add"), "0.0725");
}

TEST_F(AdRevenueReportTest, AShownAppOpenAdIsReportedAgainstTheRemoteThreshold) {
  // With the remote threshold at 0.05 a single payment of 0.0625 is enough; the 0.1 used in the
  // previous test would need two. The other formats of the secondary network do not fill, so only
  // the app-open ad can pay.
  BootAnalytics({.remoteConfig = R"({"values": {"custom_rev": "0.05"}})",
                 .secondary = R"({"appOpen": {"micros": 62500}, "banner": {"fill": false},
                                  "interstitial": {"fill": false}, "rewarded": {"fill": false}})"});
  RunUntil(7);  // the app-open ad has loaded and the remote threshold is in force
  services.app.SetInBackground(true);
  // The app-state notifier reports in the next frame, so the background needs a frame of its own
  // before the return, which is what brings up the ad.
  Frames(1);
  services.app.SetInBackground(false);
  RunUntil(8);
  const auto logs = Logs();
  EXPECT_NE(std::find(logs.begin(), logs.end(), "AppOpen view paid 62500 USD."), logs.end());
  // The log line gives the total first, then the threshold in force.
  EXPECT_NE(std::find(logs.begin(), logs.end(), "RevenueAds!:0.0625:0.05"), logs.end());
  // Only records from 7 s on, which leaves out whatever was sent while starting up.
  EXPECT_EQ(SentSteps(7), (std::vector<std::string>{"attribution:admob_sdk", "analytics:ad_impression",
                                                    "analytics:custom_ad_impression", "revenue:ad_revenue"}));
  EXPECT_EQ(Sent().back()["unit_id"], "admob-app-open");
  EXPECT_EQ(stored->GetString("revenue_add"), "0");
}

TEST(AppmetricaAnalytics, JsonFromParamsNestsEveryElementAsAValidJsonString) {
  using game::AppmetricaAnalytics;
  const struct {
    // Each element but the last becomes a key and the last one the value, so a, b, c nest as a,
    // then b, then "c". A single element is just a quoted string.
    std::vector<std::string> data;
    const char* text;
  } kCases[] = {
      {{"a", "b", "c"}, R"({"a":{"b":"c"}})"},
      {{"LowMemory"}, R"("LowMemory")"},
      {{"GameData"}, R"("GameData")"},
      {{"say \"hi\"", "back\\slash", "line\nbreak"}, R"({"say \"hi\"":{"back\\slash":"line\nbreak"}})"},
  };
  for (const auto& c : kCases) {
    const std::string text = AppmetricaAnalytics::GetJsonFromParams(c.data);
    EXPECT_EQ(text, c.text);
    // The text must also parse, which shows that quotes, backslashes and line breaks were escaped.
    EXPECT_TRUE(json::accept(text)) << text;
  }
  EXPECT_EQ(AppmetricaAnalytics::GetJsonFromParams({"x", "y"}), R"({"x":"y"})");  // the shared builder starts afresh
  const struct {
    Format format;
    sdk::RevenueAnalyticsSdk::AdType type;
  } kTypes[] = {{Format::Banner, sdk::RevenueAnalyticsSdk::AdType::Banner},
                {Format::MREC, sdk::RevenueAnalyticsSdk::AdType::Mrec},
                {Format::Interstitial, sdk::RevenueAnalyticsSdk::AdType::Interstitial},
                {Format::Rewarded, sdk::RevenueAnalyticsSdk::AdType::Rewarded},
                {Format::AppOpen, sdk::RevenueAnalyticsSdk::AdType::Other},
                {Format::NativeAd, sdk::RevenueAnalyticsSdk::AdType::Native},
                {static_cast<Format>(9), sdk::RevenueAnalyticsSdk::AdType::Other}};
  // App-open has no type of its own and maps to Other, as does 9, a value that matches none of the
  // formats listed.
  for (const auto& t : kTypes) EXPECT_EQ(AppmetricaAnalytics::GetAdType(t.format), t.type);
}

TEST_F(AdRevenueReportTest, ACustomEventCarriesItsJsonTextAndNoDataSendsNothing) {
  BootAnalytics();
  game::AppmetricaAnalytics::ReportCustomEvent(game::AppmetricaAnalytics::AnalyticsType::GameData, {});
  // Also shows that booting alone leaves no analytics-side record, so the one counted below comes
  // from the second call.
  EXPECT_TRUE(Sent().empty());
  game::AppmetricaAnalytics::ReportCustomEvent(game::AppmetricaAnalytics::AnalyticsType::GameData, {"LowMemory"});
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]["kind"], "custom");
  EXPECT_EQ(Sent()[0]["name"], "GameData");
  // The field holds JSON text, so the quotes around the single element are part of it.
  EXPECT_EQ(Sent()[0]["json"], "\"LowMemory\"");
}

}  // namespace
