/*
 * Runs the start-up scenes headless against a scripted consent SDK and checks which consent calls
 * are made, which decision reaches the analytics SDK and what stays stored. Launch turns a JSON
 * script, timed events, planted files and field overrides into a running game, which a test then
 * advances with Seconds, Frames or RunUntil. The game's records are the evidence: ConsentCalls,
 * HandOvers and PurposeLogLines reduce them to ordered lists or a count that can be compared
 * whole. Events must be handed to Launch up front, so their times have to fit the times a test
 * stops at to look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/analytics/FirebaseManager.h"
#include "game/consent/UmpManager.h"
#include "sdk/SharedPreferences.h"

namespace {

using Json = GameHarness::Json;

// The order counts: HandOvers compares entry i of a set_consent record with kTypes[i].
constexpr const char* kTypes[] = {"analytics_storage", "ad_storage", "ad_user_data", "ad_personalization"};

// The start-up scenes with the consent stand-in as `sim` says; the persistent managers,
// UmpManager among them, start with the consent scene.
std::unique_ptr<GameHarness> Launch(const std::string& sim, Json events = Json::array(),
                                    std::vector<std::pair<std::string, std::string>> files = {},
                                    std::vector<engine::FieldOverride> overrides = {}) {
  GameHarness::Setup setup;
  setup.scene = "Consent";
  setup.sim = sim;
  setup.events = std::move(events);
  setup.files = std::move(files);
  setup.overrides = std::move(overrides);
  return std::make_unique<GameHarness>(setup);
}

// A scenario's events in order; one event alone in JSON braces would read as that object, not a list of it.
Json Events(std::initializer_list<Json> events) {
  Json list = Json::array();
  for (const Json& e : events) list.push_back(e);
  return list;
}

// Keeps the order of the calls, so a test can compare a whole sequence and notice a step that is
// extra, absent or out of place.
std::vector<std::string> ConsentCalls(const GameHarness& game) {
  std::vector<std::string> calls;
  for (const auto& r : game.Records("sdk"))
    if (r["sdk"] == "consent") calls.push_back(r["call"].get<std::string>());
  return calls;
}

// The status each hand-over gave the analytics SDK, after checking it set all four types in order.
std::vector<std::string> HandOvers(const GameHarness& game) {
  std::vector<std::string> statuses;
  for (const auto& r : game.Records("sdk")) {
    // The "sdk" records mix the calls of several SDKs, so both the SDK and the call have to match.
    if (r["sdk"] != "analytics" || r["call"] != "set_consent") continue;
    const Json& consent = r["consent"];
    EXPECT_EQ(consent.size(), 4u);
    // Each entry is a pair of type and status. The first entry's status is the reference the
    // others are held to, and at() throws if the list is empty.
    const std::string status = consent.at(0).at(1).get<std::string>();
    // The size check above does not stop the function, so the loop keeps inside both the record
    // and the four entries of kTypes.
    for (size_t i = 0; i < consent.size() && i < 4; ++i) {
      EXPECT_EQ(consent[i][0], kTypes[i]);
      EXPECT_EQ(consent[i][1], status) << "one decision sets every type alike";
    }
    statuses.push_back(status);
  }
  return statuses;
}

int PurposeLogLines(const GameHarness& game) {
  int n = 0;
  // rfind with position 0 can match only at the start of the text, so this is a prefix test, and
  // its bool adds 0 or 1.
  for (const auto& r : game.Records("log")) n += r["text"].get<std::string>().rfind("purpose ", 0) == 0;
  return n;
}

// The hand-over turns on purposes 1-4, 7, 9 and 10. In "11000010110" the characters 3 and 4 are
// '0' while 1, 2, 7, 9 and 10 are '1', so the result is "denied"; with 3 and 4 set as well it is
// "granted".
TEST(ConsentFlowTest, EachDismissalHandsTheDecisionOverAndLoadsTheFormAgain) {
  const struct {
    std::vector<std::string> purposes;  // one dismissal each
    std::vector<std::string> handOvers;
    int purposeLines;  // characters read, at most 11 a dismissal
  } kCases[] = {
      {{"11110010110"}, {"granted"}, 11},                            // purposes 1-4, 7, 9, 10: '1'
      {{"11000010110"}, {"denied"}, 11},                             // 1, 2, 7, 9, 10 only: '0'
      {{"00000000000"}, {"denied"}, 11},                             // neither, first time: still code 0
      {{"11110010110", "00000000000"}, {"granted", "granted"}, 22},  // neither: the earlier '1' stays
      {{"11110010110", "11000010110"}, {"granted", "denied"}, 22},   // the second replaces the first
      {{"111100101100000000"}, {"granted"}, 11},                     // longer than 11: its first 11
      {{"111100101"}, {"denied"}, 9},                                // purpose 10 missing reads as '0'
      {{""}, {}, 0},                                                 // empty: nothing sent
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Json(c.purposes).dump());
    const Json sim = {{"consent", {{"required", true}, {"purposes", c.purposes}, {"dismissSeconds", 0.1}}}};
    auto game = Launch(sim.dump());
    // One second for each scripted dismissal and one to start up: two strings run for 3 seconds,
    // well over the 0.1 seconds each form stays open.
    game->Seconds(1.0 * static_cast<double>(c.purposes.size()) + 1.0);
    EXPECT_EQ(HandOvers(*game), c.handOvers);
    EXPECT_EQ(PurposeLogLines(*game), c.purposeLines);
    // Every dismissal loads the form again; it shows again only while strings remain.
    const auto calls = ConsentCalls(*game);
    // The first load comes from the launch and one more follows each dismissal, so two strings
    // give three loads but only two shows.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "load_form"), static_cast<long>(c.purposes.size()) + 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_form"), static_cast<long>(c.purposes.size()));
    game::FirebaseManager* firebase = game::FirebaseManager::Instance.get();
    ASSERT_NE(firebase, nullptr);
    // Two hand-overs of four types still leave four entries, not eight.
    EXPECT_EQ(firebase->consentdata.size(), c.handOvers.empty() ? 0u : 4u) << "later values replace earlier ones";
  }
}

// Each script breaks the flow at one step, and the exact list shows that nothing follows it. A
// dismissal with an error, for instance, is still recorded as "dismiss" but is not followed by a
// second "load_form".
TEST(ConsentFlowTest, AnErrorEndsItsStepSilently) {
  const struct {
    const char* consent;
    std::vector<std::string> calls;
  } kCases[] = {
      {R"({"required": true, "updateError": true})", {"request_update"}},
      {R"({"required": true, "formAvailable": false})", {"request_update"}},
      {R"({"required": true, "loadError": true})", {"request_update", "load_form"}},
      {R"({"required": true, "dismissError": true, "dismissSeconds": 0.1})",
       {"request_update", "load_form", "show_form", "dismiss"}},
      {R"({"required": false})", {"request_update", "load_form"}},  // no form when none is required
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.consent);
    // The case holds only the inner object as raw JSON, which is wrapped here as the value of
    // "consent".
    auto game = Launch(std::string(R"({"consent": )") + c.consent + "}");
    game->Seconds(3.0);
    EXPECT_EQ(ConsentCalls(*game), c.calls);
    EXPECT_TRUE(HandOvers(*game).empty()) << "the analytics SDK keeps its defaults";
    EXPECT_FALSE(game->app().consent().formShowing());
  }
}

TEST(ConsentFlowTest, TheFormTakesThePersonsChoiceAndNoPressOnItReachesTheGame) {
  auto tap = [](double t, const char* button) { return Json{{"t", t}, {"tap", button}}; };
  // Purposes toggle: the "choose" case taps 1, 2, 7, 9 and 10 once and 3 twice, so 3 ends as '0'
  // and the stored string is "11000010110".
  const struct {
    const char* how;
    Json events;
    std::string stored;
  } kCases[] = {
      {"consent", Events({tap(1.0, "ConsentAll")}), "11111111111"},
      {"refuse", Events({tap(1.0, "RefuseAll")}), "00000000000"},
      {"choose",
       Events({tap(1.0, "ChoosePurposes"), tap(1.1, "Purpose_1"), tap(1.2, "Purpose_2"), tap(1.3, "Purpose_7"),
               tap(1.4, "Purpose_9"), tap(1.5, "Purpose_10"), tap(1.6, "Purpose_3"), tap(1.7, "Purpose_3"),
               tap(1.8, "ConfirmChoices")}),
       "11000010110"},
      {"back, then consent", Events({tap(1.0, "ChoosePurposes"), tap(1.1, "BackToNotice"), tap(1.2, "ConsentAll")}),
       "11111111111"},
      {"scenario", Events({Json{{"t", 1.0}, {"consent", "11110010110"}}}), "11110010110"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.how);
    // At 0.8 the form is already up and no case has answered it yet, as the earliest answer comes
    // at 1.0.
    Json events = Events({tap(0.8, "PrivacyPolicyButton")});  // the consent notice's own button, under the form's text
    for (const auto& e : c.events) events.push_back(e);
    events.push_back(tap(2.5, "PlayButton"));
    // The 30 seconds keep the scripted answer from closing the form before the case's own taps do.
    auto game = Launch(R"({"consent": {"required": true, "purposes": ["00000000000"], "dismissSeconds": 30}})", events);
    // Stops after the last answer, at 1.8, and before the tap on PlayButton at 2.5, so the checks
    // see the form closed and the notice untouched.
    game->RunUntil(2.0);
    EXPECT_TRUE(game->Records("url").empty()) << "the press on the notice's policy button went to the form";
    EXPECT_FALSE(game->app().consent().formShowing());
    EXPECT_EQ(game->app().consent().sharedPreferences().GetString("IABTCF_PurposeConsents"), c.stored);
    game->RunUntil(2.7);
    EXPECT_EQ(game->Stored("HasConsented"), 1) << "with the form gone the notice takes presses again";
  }
}

TEST(ConsentFlowTest, ALaterLaunchFindsConsentObtainedAndRestartKeepsIt) {
  const std::string sim = R"({"consent": {"required": true, "dismissSeconds": 0.1}})";
  {
    // The form closes by itself 0.1 seconds after it shows, so the answer at 3.0 finds none.
    auto first = Launch(sim, Events({Json{{"t", 3.0}, {"consent", "1"}}}));
    first->Seconds(3.5);
    EXPECT_EQ(first->Records("consent").size(), 1u) << "a scenario's answer with no form showing is a miss";
    EXPECT_EQ(first->Records("consent").at(0)["hit"], false);
  }
  // Written into the new run's data folder before it starts, this record takes the place of an
  // earlier launch that ended with consent given.
  const std::string stored = R"({"IABTCF_PurposeConsents": "11110010110", "StandIn_ConsentFormDismissals": 1})";
  auto later = Launch(sim, Json::array(), {{sdk::SharedPreferences::kFileName, stored}});
  later->Seconds(2.0);
  const auto calls = ConsentCalls(*later);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_form"), 0);

  // Restart erases the game's settings and reloads the scene; the consent record stays.
  game::UmpManager* ump = later->world().FindFirstActive<game::UmpManager>();
  ASSERT_NE(ump, nullptr);
  // A value to lose: without it the check after the restart could not tell erased settings from
  // ones never written.
  later->app().settings().SetInt("coins", 7);
  const size_t scenes = later->Records("scene").size();
  ump->Restart();
  later->Frames(2);
  EXPECT_EQ(later->Records("scene").size(), scenes + 1);
  EXPECT_EQ(later->Records("scene").back()["name"], "Consent");
  // The second argument is what Stored returns for an absent key. Getting 50 and not 7 shows the
  // key is gone.
  EXPECT_EQ(later->Stored("coins", 50), 50);
  // Opens the file afresh, so the check is on what is on disk and not on what the running app
  // holds.
  EXPECT_EQ(
      sdk::SharedPreferences(later->dataDir() / sdk::SharedPreferences::kFileName).GetString("IABTCF_PurposeConsents"),
      "11110010110");
}

TEST(ConsentFlowTest, TestModeAddsTheMakersDeviceToTheRequest) {
  for (const bool testMode : {false, true}) {
    auto game =
        Launch("{}", Json::array(), {}, {{"PersistentManagers/UmpManager", "UmpManager", "isTestMode", testMode}});
    // One frame is enough, because the update request goes out as the consent scene starts.
    game->Frames(1);
    const auto sdk = game->Records("sdk");
    const auto request =
        std::find_if(sdk.begin(), sdk.end(), [](const Json& r) { return r["call"] == "request_update"; });
    // Has to stop the test on failure, since the lines below dereference the iterator.
    ASSERT_NE(request, sdk.end());
    EXPECT_EQ((*request)["debugGeography"], "eea");
    EXPECT_EQ((*request)["underAgeOfConsent"], false);
    // Both modes send the same first entry; test mode only appends one more after it.
    const Json expected = testMode ? Events({"", "3F9A1C7E5B2D4086A1E7C9B35D2F6048"}) : Events({""});
    EXPECT_EQ((*request)["testDeviceIds"], expected);
  }
}

}  // namespace
