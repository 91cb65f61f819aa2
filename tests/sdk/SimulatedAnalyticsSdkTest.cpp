/*
 * Tests the remote-config section's parser, then the simulated analytics SDK built from its
 * result. Answers come through a dispatcher that the fixture advances frame by frame, so a test
 * makes a call, runs the clock and looks at what arrived. Fetched values can be read only after a
 * successful fetch and an activation. The last test sends calls through a log that has both a file
 * and an observed trace, and requires the two to hold the same records.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/automation/Trace.h"
#include "engine/core/Dispatcher.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/RemoteConfigSim.h"
#include "sdk/SimulatedAnalyticsSdk.h"

namespace {

using nlohmann::json;
using Sdk = sdk::AnalyticsSdk;

TEST(RemoteConfigSim, ReadsEveryKeyAndNamesTheKeyOfABadOne) {
  std::string error;
  auto sim = sdk::ParseRemoteConfigSim(json::parse(R"({"dependency": "unavailable", "fetch": "notSuccess",
      "delay": 2, "values": {"adtimer": 45, "custom_rev": "0.05", "flag": true}})"),
                                       error);
  ASSERT_TRUE(sim) << error;
  EXPECT_FALSE(sim->dependencyAvailable);
  EXPECT_EQ(sim->fetch, sdk::RemoteConfigSim::Fetch::NotSuccess);
  EXPECT_EQ(sim->delay, 2.0);
  // The server holds texts: a number is served as it is written.
  EXPECT_EQ(sim->values,
            (std::map<std::string, std::string>{{"adtimer", "45"}, {"custom_rev", "0.05"}, {"flag", "true"}}));

  const struct {
    const char* section;
    const char* expected;
  } kBad[] = {
      {R"({"dependency": true})", "remoteConfig.dependency: expected"},
      {R"({"fetch": "cancelled"})", "remoteConfig.fetch: expected"},
      {R"({"delay": -1})", "remoteConfig.delay: expected"},
      {R"({"values": []})", "remoteConfig.values: expected an object"},
      {R"({"values": {"adtimer": [45]}})", "remoteConfig.values.adtimer: expected"},
      {R"({"refresh": 1})", "remoteConfig: unknown key \"refresh\""},
      {R"(7)", "remoteConfig: expected an object"},
  };
  for (const auto& c : kBad) {
    // The same string serves every row, so it is emptied to keep an earlier message from
    // satisfying this one.
    error.clear();
    EXPECT_FALSE(sdk::ParseRemoteConfigSim(json::parse(c.section), error)) << c.section;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.section << " gave " << error;
  }
}

// The stand-in's answers through the dispatcher, frame by frame at 60 per second.
class SimulatedAnalyticsSdkTest : public ::testing::Test {
 protected:
  // Starts a new run inside one test: a fresh dispatcher, the frame count back at zero, then an
  // SDK built on both. The log is kept, so a file opened before Boot stays in use. A failed ASSERT
  // returns from Boot alone, before the SDK is replaced.
  void Boot(const std::string& section) {
    std::string error;
    auto sim = sdk::ParseRemoteConfigSim(json::parse(section), error);
    ASSERT_TRUE(sim) << error;
    dispatcher = engine::Dispatcher();
    frame_ = 0;
    analytics = std::make_unique<sdk::SimulatedAnalyticsSdk>(dispatcher, log, *sim);
  }
  // Times count from Boot, not from the last call, and frame_ remembers where to go on. With a
  // delay of 1, RunUntil(0.99) ends with frame 59 at 0.983 s, and RunUntil(1.01) then delivers
  // frame 60 at 1.0 s. The small tolerance keeps rounding from dropping a frame that falls exactly
  // on the limit.
  void RunUntil(double seconds) {
    for (; frame_ / 60.0 <= seconds + 1e-9; ++frame_) dispatcher.Deliver(frame_ / 60.0);
  }

  engine::Dispatcher dispatcher;
  engine::Trace trace;
  // Given a pointer to the trace, so it is declared after it and destroyed before it; the SDK,
  // which is given the log, comes later still.
  sdk::AnalyticsLog log{&trace};
  std::unique_ptr<sdk::SimulatedAnalyticsSdk> analytics;

 private:
  int frame_ = 0;
};

TEST_F(SimulatedAnalyticsSdkTest, FetchOutcomesDecideWhatActivationServes) {
  const struct {
    const char* fetch;
    bool faulted;
    Sdk::FetchStatus status;
    std::optional<int64_t> adtimer;
  } kCases[] = {
      {"success", false, Sdk::FetchStatus::Success, 45},
      {"notSuccess", false, Sdk::FetchStatus::Failure, std::nullopt},
      {"faulted", true, Sdk::FetchStatus::Failure, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fetch);
    // Brace lists of pairs that start with a text become JSON objects, so this dumps a section
    // like the ones parsed above.
    Boot(json{{"fetch", c.fetch}, {"delay", 1}, {"values", {{"adtimer", 45}, {"custom_rev", "0,05"}}}}.dump());
    std::optional<Sdk::FetchTask> task;
    analytics->Fetch(0, [&](const Sdk::FetchTask& t) { task = t; });
    EXPECT_EQ(analytics->LastFetchStatus(), Sdk::FetchStatus::Pending);
    RunUntil(0.99);
    EXPECT_FALSE(task);  // the answer comes `delay` later, never inside the call
    RunUntil(1.01);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(task->faulted, c.faulted);
    EXPECT_EQ(analytics->LastFetchStatus(), c.status);
    EXPECT_FALSE(analytics->GetLong("adtimer"));  // fetched values wait for the activation
    bool activated = false;
    // Activation also answers through a callback, so frames have to run before the result is
    // checked. Only the successful fetch leaves something to activate.
    analytics->Activate([&](bool a) { activated = a; });
    RunUntil(2.02);
    EXPECT_EQ(activated, c.adtimer.has_value());
    EXPECT_EQ(analytics->GetLong("adtimer"), c.adtimer);
    EXPECT_FALSE(analytics->GetLong("custom_rev"));  // a text that is no whole number reads as missing
    EXPECT_FALSE(analytics->GetString("missing"));
  }
}

TEST_F(SimulatedAnalyticsSdkTest, TheFileHoldsEachRecordAsTheTraceHasItInTheOrderSent) {
  const auto dir = std::filesystem::temp_directory_path() / ("sinkhole-analytics-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<nlohmann::ordered_json> traced;
  trace.observer = [&](const nlohmann::ordered_json& r) { traced.push_back(r); };
  trace.clock = [] { return 1.25; };
  std::string error;
  // Opened before the first call, since the checks below expect all three records in the file.
  ASSERT_TRUE(log.OpenFile(dir / "analytics.jsonl", 0, error)) << error;
  Boot("{}");
  analytics->SetUserId("QA_Tarn");
  // The division is done in float and then widened, which is why the expected text reads
  // 0.001500000013038516 and not 0.0015.
  analytics->LogEvent("ad_impression", {{"ad_platform", std::string("AdMob")},
                                        {"value", static_cast<double>(1500.f / 1000000.f)},
                                        {"count", int64_t{2}}});
  analytics->SetConsent({{Sdk::ConsentType::AdStorage, Sdk::ConsentStatus::Denied},
                         {Sdk::ConsentType::AnalyticsStorage, Sdk::ConsentStatus::Granted}});
  // The log is still open, so this also needs each record to be in the file once its call has
  // returned.
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(traced.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(nlohmann::ordered_json::parse(lines[i]), traced[i]) << i;
  // The raw text pins down what the parsed comparison cannot: number formatting and spacing. The
  // frame is 0 because the test sets a clock but no frame source.
  EXPECT_EQ(lines[0], R"({"t":1.25,"frame":0,"type":"sdk","sdk":"analytics","call":"set_user_id","id":"QA_Tarn"})");
  // Parameters are written as a list of pairs, which keeps them in the order they were sent.
  EXPECT_EQ(lines[1], R"({"t":1.25,"frame":0,"type":"event","sdk":"analytics","name":"ad_impression","params":)"
                      R"([["ad_platform","AdMob"],["value",0.001500000013038516],["count",2]]})");
  EXPECT_EQ(lines[2], R"({"t":1.25,"frame":0,"type":"sdk","sdk":"analytics","call":"set_consent","consent":)"
                      R"([["ad_storage","denied"],["analytics_storage","granted"]]})");
  std::filesystem::remove_all(dir);
}

}  // namespace
