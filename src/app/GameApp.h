#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/automation/ScenarioPlayer.h"
#include "engine/automation/Trace.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryPressure.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/UiLayout.h"
#include "game/automation/DropProbe.h"
#include "game/automation/ScreenActivityTrace.h"
#include "game/autopilot/Autopilot.h"
#include "sdk/AdOverlay.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/ConsentDialog.h"
#include "sdk/HapticsSdk.h"
#include "sdk/ReviewDialog.h"
#include "sdk/SimulatedAnalyticsSdk.h"
#include "sdk/SimulatedAttributionSdk.h"
#include "sdk/SimulatedConsentSdk.h"
#include "sdk/SimulatedEventAnalyticsSdk.h"
#include "sdk/SimulatedMediationSdk.h"
#include "sdk/SimulatedRevenueAnalyticsSdk.h"
#include "sdk/SimulatedReviewSdk.h"
#include "sdk/SimulatedSecondaryAdSdk.h"

namespace app {

// Where the game's content lives: $SINKHOLE_CONTENT_DIR, the installed share
// folder beside the binary, the content its build tree assembled, or the install prefix.
std::string FindContentDir(const char* argv0);

// What the games of one process may share: the component types and the content as
// parsed, which no game changes. Everything else (world, settings, trace, random streams,
// SDK stand-ins, persistent managers) each game makes for itself.
struct GameContent {
  explicit GameContent(std::string contentDir);
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  const std::string dir;
  engine::ComponentRegistry registry;
  engine::Resources resources;  // on `registry`, declared before it
};

// The game with all its services, shared by `run`, `play`, `verify` and the tests.
class GameApp {
 public:
  GameApp(Options options, std::string contentDir);
  // A game on content already parsed by an earlier one (autoplay's levels, one after another).
  GameApp(Options options, std::shared_ptr<GameContent> content);
  ~GameApp();

  // Opens the data folder, trace, scenario and sim files; on failure sets
  // `error` to one line (exit status 2).
  bool Init(std::string& error);
  // Stores the --set values, spawns the persistent managers when needed and
  // creates the first scene. Content errors are logged, never fatal.
  bool StartFirstScene(std::string& error);
  // One frame at the given unscaled clock: scenario events, then the world's frame.
  void Frame(double clock);
  // The closing trace record.
  void Finish();
  // After each whole frame (drawn and shown, when drawn): at the first GamePlay frame, notes the
  // monotonic clock in --startup-mark's file.
  void FrameDone();
  // Empty, or one line on why --startup-mark's file could not be written.
  const std::string& startupMarkFailure() const { return startupMarkFailure_; }

  // The headless loop of `run`: frame k at k/60 s until --seconds; `afterFrame`
  // (drawing, for `run --render`) sees each frame's clock.
  int RunHeadless(const std::function<void(double clock)>& afterFrame = {});

  engine::World& world() { return *world_; }
  engine::Services& services() { return services_; }
  engine::Input& input() { return input_; }
  engine::Trace& trace() { return trace_; }
  engine::SettingsStore& settings() { return *settings_; }
  engine::Resources& resources() { return content_->resources; }
  const std::shared_ptr<GameContent>& content() const { return content_; }
  const Options& options() const { return options_; }
  const nlohmann::json& sim() const { return sim_; }
  sdk::SimulatedMediationSdk& mediation() { return *mediation_; }
  sdk::SimulatedConsentSdk& consent() { return *consent_; }
  sdk::SimulatedReviewSdk& review() { return *review_; }
  sdk::AnalyticsLog& analyticsLog() { return *analyticsLog_; }
  sdk::SimulatedSecondaryAdSdk& secondary() { return *secondary_; }
  // Headless runs only (not `play`): how the drops of the level went.
  const game::DropProbe* dropProbe() const { return dropProbe_.get(); }

 private:
  // Scenario events for the device, its clock, the app's state, the showing ad and the consent form.
  void ApplyScenarioEvent(const engine::ScenarioEvent& e);

  Options options_;
  std::shared_ptr<GameContent> content_;
  engine::Trace trace_;
  engine::Random random_;
  engine::Input input_;
  // The interface as laid out this frame, shared by the interface input and the autopilot (one walk, one layout).
  engine::UiLayoutCache uiLayout_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<sdk::AnalyticsLog> analyticsLog_;  // what the analytics-side stand-ins were sent
  std::unique_ptr<sdk::SimulatedEventAnalyticsSdk> events_;
  std::unique_ptr<sdk::SimulatedAnalyticsSdk> analytics_;
  std::unique_ptr<sdk::SimulatedRevenueAnalyticsSdk> revenue_;
  std::unique_ptr<sdk::SimulatedAttributionSdk> attribution_;
  std::unique_ptr<sdk::HapticsSdk> haptics_;
  std::unique_ptr<sdk::SimulatedMediationSdk> mediation_;
  std::unique_ptr<sdk::AdOverlay> adOverlay_;  // the ads' interface objects in the world
  std::unique_ptr<sdk::SimulatedConsentSdk> consent_;
  std::unique_ptr<sdk::ConsentDialog> consentDialog_;  // the consent form's dialogue in the world
  std::unique_ptr<sdk::SimulatedReviewSdk> review_;
  std::unique_ptr<sdk::ReviewDialog> reviewDialog_;           // `play` only: a person rates
  std::unique_ptr<engine::MemoryPressureWatch> memoryWatch_;  // `play` only
  std::unique_ptr<sdk::SimulatedSecondaryAdSdk> secondary_;
  std::unique_ptr<sdk::AdOverlay> secondaryOverlay_;  // the secondary network's, likewise
  std::unique_ptr<engine::AudioDevice> audio_;        // outlives the world, whose sources close their voices on it
  std::unique_ptr<engine::Device> device_;
  std::unique_ptr<engine::PhysicsScene> physics_;  // outlives the world, whose colliders unregister from it
  engine::Services services_;                      // points at the members above; handed to the world
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<game::Autopilot> autopilot_;
  std::unique_ptr<game::ScreenActivityTrace> screenTrace_;
  std::unique_ptr<game::DropProbe> dropProbe_;
  std::unique_ptr<engine::ScenarioPlayer> scenario_;
  nlohmann::json sim_ = nlohmann::json::object();
  double frameClock_ = 0.0;  // the clock of the frame being run, or about to run
  bool startupMarked_ = false;
  std::string startupMarkFailure_;
};

}  // namespace app
