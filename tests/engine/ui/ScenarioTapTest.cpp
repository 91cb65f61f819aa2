/*
 * Plays scripted taps against a live interface and checks which buttons counted a click and which
 * taps were reported as misses. Play parses the script, ties trace, player and interface input
 * together and then steps the world at 60 frames a second. The trace's observer copies its records
 * into `records`, which the tests read once Play has returned, so the buttons must exist before it
 * is called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "UiFixture.h"
#include "engine/automation/ScenarioPlayer.h"
#include "engine/automation/Trace.h"

namespace {

// A scripted tap goes through the same hit-testing as a click.
class ScenarioTapTest : public UiFixture {
 protected:
  void Play(const std::string& script, int frames) {
    std::string error;
    auto scenario = engine::ParseScenario(script, "tap.json", error);
    // A failed ASSERT returns from Play alone; the calling test carries on with its own
    // expectations.
    ASSERT_TRUE(scenario) << error;
    trace.clock = [this] { return world.time().unscaledTime; };
    trace.frame = [this] { return world.time().frameCount; };
    trace.observer = [this](const nlohmann::ordered_json& r) { records.push_back(r); };
    engine::ScenarioPlayer player(std::move(*scenario), input, &trace);
    player.findButtons = [this](const std::string& name) { return ui.FindButtonCentres(name); };
    // The player comes first because the interface reads its input at the start of RunFrame. With
    // 40 frames the last one is at 39/60 = 0.65 s, past the final event at 0.4 s.
    for (int k = 0; k < frames; ++k) {
      player.BeginFrame(k / 60.0);
      world.RunFrame(k / 60.0);
      input.EndFrame();
    }
  }

  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
};

TEST_F(ScenarioTapTest, TapsTheNamedButtonOrReportsAMiss) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  engine::GameObject& hud = MakeElement(canvas, "HUD", {0, 0}, {540, 960});
  // Win is a later sibling covering the whole HUD, but it has no Image, so Play beneath it still
  // takes its tap.
  engine::GameObject& win = MakeElement(canvas, "Win", {0, 0}, {540, 960});
  int play = 0, hudRetry = 0, winRetry = 0;
  MakeButton(hud, "Play", {300, 700}, {200, 100}, play);
  MakeButton(hud, "Retry", {0, 0}, {100, 100}, hudRetry);
  MakeButton(win, "Retry", {400, 0}, {100, 100}, winRetry);

  Play(R"({"events": [{"t": 0.0, "tap": "Play"},
                      {"t": 0.1, "tap": "HUD/Retry"},
                      {"t": 0.2, "tap": "Retry"},
                      {"t": 0.3, "tap": "lay"},
                      {"t": 0.4, "tap": "Nope"}]})",
       40);
  EXPECT_EQ(play, 1);
  EXPECT_EQ(hudRetry, 1);
  EXPECT_EQ(winRetry, 0);
  std::vector<std::string> missed;
  for (const auto& r : records) {
    ASSERT_EQ(r["type"], "tap");
    EXPECT_EQ(r["hit"], false);
    missed.push_back(r["object"]);
  }
  // "Retry" names two buttons, "lay" is no whole name.
  EXPECT_EQ(missed, (std::vector<std::string>{"Retry", "lay", "Nope"}));
}

TEST_F(ScenarioTapTest, TapOnCoveredButtonHitsWhatIsOnTop) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  int under = 0;
  MakeButton(canvas, "Under", {0, 0}, {200, 200}, under);
  MakeElement(MakeCanvas("Overlay", 1), "Blocker", {0, 0}, {540, 960}).AddComponent<engine::Image>();
  Play(R"({"events": [{"t": 0, "tap": "Under"}]})", 5);
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(records.empty());  // found and pressed: the overlay took it
}

}  // namespace
