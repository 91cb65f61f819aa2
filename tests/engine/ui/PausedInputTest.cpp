/*
 * Puts the app in the background and checks who still gets input: game buttons and component
 * updates stop, while a canvas flagged for paused input keeps its clicks. The second test sends a
 * scripted tap through the scenario player and reads the trace record it leaves.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/automation/ScenarioPlayer.h"
#include "engine/automation/Trace.h"

namespace {

// Counts the steps the world gives it.
class Stepper : public engine::Component {
  SINKHOLE_COMPONENT(Stepper)
 public:
  int updates = 0;
  void Update() override { ++updates; }
  static void Describe(engine::ComponentTypeBuilder<Stepper>&) {}
};

// While the app is in the background the game stands still and only an
// overlay that asks for it takes the pointer.
class PausedInputTest : public UiFixture {};

TEST_F(PausedInputTest, InTheBackgroundOnlyAnOverlayCanvasTakesPressesAndNothingSteps) {
  int game = 0, overlay = 0;
  MakeButton(MakeCanvas("Game"), "Play", {0, 0}, {540, 480}, game);
  engine::GameObject& overlayCanvas = MakeCanvas("Overlay", 10);
  overlayCanvas.GetComponent<engine::Canvas>()->inputWhilePaused = true;
  MakeButton(overlayCanvas, "Close", {0, 480}, {540, 480}, overlay);
  auto& stepper = world.CreateObject("Stepper").AddComponent<Stepper>();
  // One running frame before the pause, so the snapshots below come from a world already in
  // motion.
  Frame();

  world.services().app.SetInBackground(true);
  const int updates = stepper.updates;
  const double scaled = world.time().time;
  Click({270, 200});  // the game's button
  Click({270, 700});  // the overlay's
  EXPECT_EQ(game, 0);
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(stepper.updates, updates);
  EXPECT_EQ(world.time().time, scaled);

  world.services().app.SetInBackground(false);
  // Click runs frames itself, which is why the step count can rise without a separate Frame call.
  Click({270, 200});
  EXPECT_EQ(game, 1);
  EXPECT_GT(stepper.updates, updates);
}

TEST_F(PausedInputTest, AScriptedTapWhilePausedIsTracedAsAMiss) {
  int game = 0;
  // Covers the whole screen, so a miss can't come from the tap's position.
  MakeButton(MakeCanvas("Game"), "Play", {0, 0}, {540, 960}, game);
  std::string error;
  auto scenario = engine::ParseScenario(R"({"events": [{"t": 0.1, "tap": "Play"}]})", "tap.json", error);
  ASSERT_TRUE(scenario) << error;
  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
  trace.observer = [&](const nlohmann::ordered_json& r) { records.push_back(r); };
  engine::ScenarioPlayer player(std::move(*scenario), input, &trace);
  player.findButtons = [this](const std::string& name) { return ui.FindButtonCentres(name); };
  // The player learns of the pause only through this hook.
  player.inputBlocked = [this] { return world.paused(); };
  world.services().app.SetInBackground(true);
  for (int k = 0; k < 12; ++k) {
    // The player goes first so its input is in place when the frame runs. The tap at 0.1 s falls
    // due at k = 6, well inside the 12 frames.
    player.BeginFrame(k / 60.0);
    Frame();
  }
  EXPECT_EQ(game, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["hit"], false);
}

}  // namespace
