/*
 * Plays the game headless with stored settings or scripted events, then judges it by the records
 * it left. Those accumulate over the run, so a repeated review call or a late low-memory report
 * fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"

namespace {

using Json = GameHarness::Json;

std::vector<std::string> ReviewCalls(const GameHarness& game) {
  std::vector<std::string> calls;
  for (const auto& r : game.Records("sdk"))
    if (r["sdk"] == "review") calls.push_back(r["call"].get<std::string>());
  return calls;
}

TEST(ReviewAndLowMemoryTest, TheFifthTemplateAsksForTheReviewAndLaunchesItWhenGranted) {
  const struct {
    const char* sim;
    std::vector<std::string> calls;
  } kCases[] = {
      {"{}", {"review_request", "review_launch"}},
      {R"({"review": {"request": "error"}})", {"review_request"}},  // refused: no prompt, no second try
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sim);
    GameHarness::Setup setup;
    setup.settings = {{"Level", 4}};
    setup.sim = c.sim;
    GameHarness game(setup);
    game.Seconds(2.0);
    // Whole lists are compared, so order counts and a launch after a refused request fails.
    EXPECT_EQ(ReviewCalls(game), c.calls);
  }
}

TEST(ReviewAndLowMemoryTest, EachWarningReachesBothAnalyticsServicesUntilTheListenerGoes) {
  GameHarness::Setup setup;
  setup.scene = "Consent";
  setup.events = Json::array({Json{{"t", 0.5}, {"low_memory", true}}, Json{{"t", 1.0}, {"low_memory", true}}});
  GameHarness game(setup);
  auto reports = [&game] {
    int design = 0, custom = 0;
    for (const auto& r : game.Records("event")) {
      // The sdk name is tested first, so the other fields are read just on that service's own
      // records.
      design += r["sdk"] == "events" && r["kind"] == "design" && r["name"] == "LowMemory";
      // The payload is JSON text, so the quotes belong to the value.
      custom += r["sdk"] == "revenue" && r["name"] == "GameData" && r["json"] == "\"LowMemory\"";
    }
    return std::pair{design, custom};
  };
  game.RunUntil(1.2);
  EXPECT_EQ(game.Records("low_memory").size(), 2u);
  EXPECT_EQ(reports(), (std::pair{2, 2}));

  engine::GameObject* manager = game.world().FindByPath("PersistentManagers/LowMemory");
  ASSERT_NE(manager, nullptr);
  auto& notification = game.world().services().lowMemory;
  // Compared relatively, since other listeners may be subscribed.
  const size_t listeners = notification.listenerCount();
  game.world().Destroy(*manager);
  game.Frames(1);
  EXPECT_EQ(notification.listenerCount(), listeners - 1) << "a destroyed LowMemory unsubscribes";
  // Raised directly, with no listener left to report it: the totals stay at two each.
  notification.Raise();
  EXPECT_EQ(reports(), (std::pair{2, 2}));
}

}  // namespace
