/*
 * Boots an analytics world with a chosen remote configuration, runs its clock forward and compares
 * what went out with what came back. The outgoing side is the ordered list of recorded calls, read
 * through SentSteps, Sent and Find; the incoming side is FirebaseManager's static values and the
 * ad gap. Set-up comes seconds after the boot and activation later still, so the moment at which a
 * test looks matters. Statics outlive a world, so the table loops depend on a new boot bringing
 * the built-in values back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsFixture.h"

namespace {

using game::FirebaseManager;
using nlohmann::json;

class FirebaseManagerTest : public AnalyticsFixture {
 protected:
  // Counts lines equal to the whole text; a line that merely contains it does not count.
  int LogCount(const std::string& line) const {
    const auto logs = Logs();
    return static_cast<int>(std::count(logs.begin(), logs.end(), line));
  }
};

TEST_F(FirebaseManagerTest, SetsUpFourSecondsAfterTheCheckAndFetchesOnceWithQaTagsInTestMode) {
  for (const bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "test mode" : "release");
    records.clear();
    BootAnalytics({.testMode = testMode});
    RunUntil(30);
    std::vector<std::string> expected{"analytics:enable_collection", "analytics:set_user_property"};
    // Test mode puts its four calls between the user property and the defaults: 2 + 4 + 3 = 9
    // steps, against 5 in release.
    if (testMode)
      expected.insert(expected.end(), {"analytics:set_user_id", "analytics:set_user_property",
                                       "analytics:set_user_property", "analytics:qa_ping"});
    expected.insert(expected.end(), {"analytics:set_defaults", "analytics:fetch", "analytics:activate"});
    EXPECT_EQ(SentSteps(), expected);
    EXPECT_GE(Sent().front()["t"].get<double>(), 4.0);
    const auto properties = Find({{"call", "set_user_property"}});
    ASSERT_EQ(properties.size(), testMode ? 3u : 1u);
    EXPECT_EQ(properties[0]["name"], "sign_up_method");
    EXPECT_EQ(properties[0]["value"], "Google");
    if (testMode) {
      EXPECT_EQ(Find({{"call", "set_user_id"}})[0]["id"], "QA_Tarn");
      EXPECT_EQ(properties[1]["name"], "qa_device");
      EXPECT_EQ(properties[1]["value"], "yah_ouqn");
      EXPECT_EQ(properties[2]["name"], "build");
      EXPECT_EQ(properties[2]["value"], "1.4.2");
      EXPECT_EQ(json(Find({{"name", "qa_ping"}})[0]["params"]), json::array());
    }
    EXPECT_EQ(json(Find({{"call", "set_defaults"}})[0]["defaults"]), json::object());  // no defaults registered
    EXPECT_EQ(Find({{"call", "fetch"}})[0]["cache_seconds"], 0.0);
    EXPECT_EQ(LogCount("Fetch completed successfully!"), 1);
    // The server serves nothing by default: the built-in values stay.
    EXPECT_EQ(gap->timeLeft, 20.f);
    // This is 0.1f widened to double. The float's rounding survives, so a comparison with the
    // double 0.1 would fail.
    EXPECT_EQ(FirebaseManager::revenue_maxValue, 0.10000000149011612);
    EXPECT_EQ(FirebaseManager::AdTimer, 0);
  }
}

TEST_F(FirebaseManagerTest, RemoteValuesReplaceTheGapAndTheThresholdOnceActivated) {
  BootAnalytics({.remoteConfig = R"({"values": {"adtimer": 45, "custom_rev": "0.05"}})"});
  RunUntil(5.9);  // the activation answers at 6 s
  EXPECT_EQ(gap->timeLeft, 20.f);
  EXPECT_EQ(FirebaseManager::revenue_maxValue, static_cast<double>(0.1f));
  RunUntil(6.1);
  EXPECT_EQ(FirebaseManager::AdTimer, 45);
  EXPECT_EQ(gap->timeLeft, 45.f);
  EXPECT_EQ(FirebaseManager::revenue_maxValue_St, "0.05");
  EXPECT_EQ(FirebaseManager::revenue_maxValue, 0.05);
  // The count that began under the 20 s gap carries on when the gap changes: ads open at 45 s of
  // clock, not at 6 + 45 = 51 s.
  RunUntil(44.9);
  EXPECT_FALSE(gap->canShowAd);  // 20 s have passed, but the gap is 45 s now
  RunUntil(45.1);
  EXPECT_TRUE(gap->canShowAd);
}

TEST_F(FirebaseManagerTest, ANewGapCountsFromTheFrameItArrivesInTheMiddleOfACount) {
  BootAnalytics({.remoteConfig = R"({"values": {"adtimer": 5}})"});
  RunUntil(5.5);
  ASSERT_FALSE(gap->canShowAd);
  ASSERT_GT(gap->time, 5.f);  // already past the new gap, still short of the old one
  // Goes frame by frame to stop on the very frame that changes the gap. The 10 s limit ends the
  // loop if the value never arrives, and the check after it then fails instead of the test
  // hanging.
  while (gap->timeLeft == 20.f && Clock() < 10) {
    EXPECT_FALSE(gap->canShowAd);
    Frames(1);
  }
  EXPECT_EQ(gap->timeLeft, 5.f);
  EXPECT_TRUE(gap->canShowAd);  // the frame that brought the value counted against it
}

TEST_F(FirebaseManagerTest, AdtimerIsReadAsASixtyFourBitWholeNumberAndTheGapTakesItsLowThirtyTwoBits) {
  const struct {
    const char* served;  // null: the key is not served
    int64_t adTimer;
    float gap;
  } kCases[] = {
      {"45", 45, 45.f},   {"4294967341", 4294967341LL, 45.f},  // 2^32 + 45
      {"-1", -1, -1.f},   {"4.5", 0, 20.f},                    // not a whole number: read as missing, the gap stays
      {nullptr, 0, 20.f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.served ? c.served : "not served");
    json values = json::object();
    if (c.served) values["adtimer"] = c.served;
    BootAnalytics({.remoteConfig = json{{"values", values}}.dump()});
    RunUntil(7);
    EXPECT_EQ(FirebaseManager::AdTimer, c.adTimer);
    // A negative value is passed on: the low 32 bits of -1 are all set and read as -1 again. Where
    // AdTimer ends at 0, the gap keeps its 20 s.
    EXPECT_EQ(gap->timeLeft, c.gap);
  }
}

TEST_F(FirebaseManagerTest, CustomRevIsReadInTheDevicesNumberFormat) {
  const double kept = static_cast<double>(0.1f);
  // The whole text has to fit the device's format: "0.05" on a comma device is refused, not cut
  // down to 0, and the threshold keeps 0.1f. Outer spaces and an exponent are accepted, so " 2e-2
  // " gives 0.02.
  const struct {
    char separator;
    const char* served;
    double threshold;
  } kCases[] = {
      {'.', "0.05", 0.05},   {',', "0,05", 0.05}, {',', "0.05", kept}, {'.', "0,05", kept},
      {'.', " 2e-2 ", 0.02}, {'.', "abc", kept},  {'.', "", kept},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.served) + " with '" + c.separator + "'");
    BootAnalytics(
        {.remoteConfig = json{{"values", {{"custom_rev", c.served}}}}.dump(), .decimalSeparator = c.separator});
    RunUntil(7);
    EXPECT_EQ(FirebaseManager::revenue_maxValue_St, c.served);  // the text is kept even when it is no number
    EXPECT_EQ(FirebaseManager::revenue_maxValue, c.threshold);
  }
}

TEST_F(FirebaseManagerTest, WithoutTheDependenciesOrAFetchTheBuiltInValuesStay) {
  const struct {
    const char* remoteConfig;
    // The completion line is logged for notSuccess too, though no activation follows; a faulted
    // fetch goes without it.
    int fetchedLogs;
    std::vector<std::string> steps;
  } kCases[] = {
      {R"({"dependency": "unavailable"})", 0, {}},
      {R"({"fetch": "notSuccess"})",
       1,
       {"analytics:enable_collection", "analytics:set_user_property", "analytics:set_defaults", "analytics:fetch"}},
      {R"({"fetch": "faulted"})",
       0,
       {"analytics:enable_collection", "analytics:set_user_property", "analytics:set_defaults", "analytics:fetch"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.remoteConfig);
    records.clear();
    json remote = json::parse(c.remoteConfig);
    // Each case offers new values, so built-in ones that stay show that nothing was activated, not
    // that nothing was on offer.
    remote["values"] = {{"adtimer", 45}, {"custom_rev", "0.05"}};
    BootAnalytics({.remoteConfig = remote.dump()});
    RunUntil(30);
    EXPECT_EQ(SentSteps(), c.steps);
    EXPECT_EQ(LogCount("Fetch completed successfully!"), c.fetchedLogs);
    EXPECT_EQ(gap->timeLeft, 20.f);
    EXPECT_EQ(FirebaseManager::revenue_maxValue, static_cast<double>(0.1f));
  }
  EXPECT_EQ(firebase->_dependencyStatus, FirebaseManager::DependencyStatus::Available);
}

TEST_F(FirebaseManagerTest, ReportEventIsSilentUntilTheSetUpAndASecondManagerStaysInert) {
  BootAnalytics({.remoteConfig = R"({"dependency": "unavailable"})"});
  RunUntil(10);
  // At 10 s the 4 s delay is long over, so the silence comes from the missing dependencies and not
  // from timing.
  firebase->ReportEvent("x");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(firebase->_dependencyStatus, FirebaseManager::DependencyStatus::UnavailableOther);

  records.clear();
  BootAnalytics();
  // Comes before the set-up and is dropped, not queued: the search for it after 10 s finds
  // nothing.
  firebase->ReportEvent("early");
  auto& second = world->CreateObject("FirebaseManager 2").AddComponent<FirebaseManager>();
  RunUntil(10);
  EXPECT_EQ(FirebaseManager::Instance.get(), firebase);
  EXPECT_FALSE(second._firebaseInitialized);
  EXPECT_EQ(Find({{"call", "enable_collection"}}).size(), 1u);  // one start-up, one fetch
  EXPECT_EQ(Find({{"call", "fetch"}}).size(), 1u);
  firebase->ReportEvent("level_up", "level", "7");
  second.ReportEvent("ignored");
  const auto sent = Sent();
  EXPECT_TRUE(Find({{"name", "early"}}).empty());
  EXPECT_EQ(sent.back()["name"], "level_up");
  EXPECT_EQ(json(sent.back()["params"]), json::parse(R"([["level", "7"]])"));
}

TEST_F(FirebaseManagerTest, ConsentSetsAllFourTypesInOrderAndALaterChoiceReplacesThem) {
  BootAnalytics();
  // The character '1' grants, while '0' and the null character both deny. No clock is run in
  // between: consent is recorded without waiting for the delayed set-up.
  firebase->SendFirebaseConsentDetail('1');
  firebase->SendFirebaseConsentDetail('0');
  firebase->SendFirebaseConsentDetail('\0');
  const auto consent = Find({{"call", "set_consent"}});
  ASSERT_EQ(consent.size(), 3u);
  EXPECT_EQ(json(consent[0]["consent"]), json::parse(R"([["analytics_storage", "granted"], ["ad_storage", "granted"],
      ["ad_user_data", "granted"], ["ad_personalization", "granted"]])"));
  for (int i : {1, 2})
    EXPECT_EQ(json(consent[i]["consent"]), json::parse(R"([["analytics_storage", "denied"], ["ad_storage", "denied"],
        ["ad_user_data", "denied"], ["ad_personalization", "denied"]])"));
  EXPECT_EQ(firebase->_consentStatus, FirebaseManager::ConsentStatus::Denied);
  // Three calls over four types leave four entries, not twelve, because a later choice overwrites
  // the earlier one type by type.
  EXPECT_EQ(firebase->consentdata.size(), 4u);
}

}  // namespace
