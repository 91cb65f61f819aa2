#include "app/GameApp.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SimulatedAudioDevice.h"
#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/DeviceSim.h"
#include "engine/device/NetworkEvents.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/device/SystemDevice.h"
#include "engine/device/WallClockEvents.h"
#include "engine/platform/SystemClock.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/core/RandomStreams.h"
#include "game/flow/PersistentManagers.h"
#include "game/flow/StoredRanges.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// `play` keeps the analytics file to about this size, with one older file beside it.
constexpr uint64_t kAnalyticsFileRotateBytes = 10ull * 1024 * 1024;
}  // namespace

// Tries the environment variable, then a share folder beside the binary's own folder, then the
// build tree, then the compiled-in install path. For /usr/bin/game the second is
// /usr/share/sinkhole/content. An empty variable counts as unset, and the last path is returned
// without checking that it exists.
std::string FindContentDir(const char* argv0) {
  if (const char* env = std::getenv("SINKHOLE_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  // /proc/self/exe names the running binary whatever the working directory; argv0 serves only when
  // that link cannot be resolved.
  const fs::path base = ec ? fs::path(argv0 ? argv0 : "").parent_path() : exe.parent_path();
  const fs::path installed = base / ".." / "share" / "sinkhole" / "content";
  if (fs::is_directory(installed, ec)) {
    const fs::path resolved = fs::weakly_canonical(installed, ec);
    return ec ? installed.string() : resolved.string();
  }
  // A binary of the build tree reads the content its build assembled, even where a game is installed.
  if (fs::is_directory(SINKHOLE_BUILD_CONTENT_DIR, ec)) return SINKHOLE_BUILD_CONTENT_DIR;
  return SINKHOLE_INSTALL_CONTENT_DIR;
}

namespace {

std::string DefaultDataDir() {
  return engine::PrefPath("sinkhole", "sinkhole");
}

// Scenario events {"app": "background"|"foreground"}, {"ad": "complete"|"close"},
// {"consent": "11110010110"} (any text) and {"low_memory": true}.
bool CheckAppAndAdEvents(const engine::Scenario& scenario, const std::string& file, std::string& error) {
  // Everything is checked before the run starts, because ApplyScenarioEvent later reads these
  // values as strings without testing them. Events are counted from 0 in the messages. A value of
  // another type, such as a number for "app", differs from both texts and is refused too.
  for (size_t i = 0; i < scenario.events.size(); ++i) {
    const auto& raw = scenario.events[i].raw;
    const std::string where = file + ": event " + std::to_string(i) + ": ";
    if (raw.contains("app") && raw["app"] != "background" && raw["app"] != "foreground")
      return error = where + "app: expected \"background\" or \"foreground\"", false;
    if (raw.contains("ad") && raw["ad"] != "complete" && raw["ad"] != "close")
      return error = where + "ad: expected \"complete\" or \"close\"", false;
    if (raw.contains("consent") && !raw["consent"].is_string())
      return error = where + "consent: expected a text", false;
    if (raw.contains("low_memory") && raw["low_memory"] != true)
      return error = where + "low_memory: expected true", false;
  }
  return true;
}

// Keeps a setting's type in the trace, so the text "1" and the number 1 stay distinguishable in
// both the prefs records and the closing record.
nlohmann::ordered_json ToJson(const engine::SettingValue& v) {
  return v.isText ? nlohmann::ordered_json(v.s) : nlohmann::ordered_json(v.i);
}

}  // namespace

// Registers both the engine's and the game's component types up front; Init later points the world
// at this registry, before any scene is loaded.
GameContent::GameContent(std::string contentDir) : dir(std::move(contentDir)), resources(dir, registry) {
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
}

// Gives the app content of its own; the other constructor lets several apps share one already
// loaded GameContent.
GameApp::GameApp(Options options, std::string contentDir)
    : GameApp(std::move(options), std::make_shared<GameContent>(std::move(contentDir))) {}

// The seed is read from the member options_, as the parameter has been moved from by then. Members
// initialise in declaration order, so options_ must stay declared before random_.
GameApp::GameApp(Options options, std::shared_ptr<GameContent> content)
    : options_(std::move(options)), content_(std::move(content)), random_(options_.seed) {}

GameApp::~GameApp() {
  autopilot_.reset();
  services_.trace = nullptr;  // the closing record stays last: nothing that goes at shutdown is traced
  if (mediation_) mediation_->SetScreen(nullptr);
  if (secondary_) secondary_->SetScreen(nullptr);
  if (consent_) consent_->SetScreen(nullptr);
  if (review_) review_->SetScreen(nullptr);
  adOverlay_.reset();  // its objects belong to the world, which goes next
  secondaryOverlay_.reset();
  consentDialog_.reset();
  reviewDialog_.reset();
  world_.reset();
  physics_.reset();    // components may still report to the SDK stand-ins while they go
  secondary_.reset();  // it stops listening to the app's state, which goes with the services
  // The listener captures this and writes to trace_, so it must not outlive the app.
  engine::Log::SetListener(nullptr);
}

// Returns false with a message in error at the first problem. The trace opens first because the
// scenario player is given it, and the scenario and sim files are parsed before the world exists,
// so a bad file stops the run before any device or data folder is touched.
bool GameApp::Init(std::string& error) {
  if (!options_.traceFile.empty() && !trace_.Open(options_.traceFile)) {
    error = options_.traceFile + ": cannot open the trace file for writing";
    return false;
  }
  if (!options_.scriptFile.empty()) {
    auto scenario = engine::LoadScenario(options_.scriptFile, error);
    if (!scenario || !engine::CheckNetworkEvents(*scenario, options_.scriptFile, error) ||
        !engine::CheckClockEvents(*scenario, options_.scriptFile, error) ||
        !CheckAppAndAdEvents(*scenario, options_.scriptFile, error))
      return false;
    scenario_ = std::make_unique<engine::ScenarioPlayer>(std::move(*scenario), input_, &trace_);
  }
  if (!options_.simFile.empty()) {
    const auto text = engine::ReadTextFile(options_.simFile, error);
    if (!text) return false;
    auto parsed = engine::ParseJsonText(*text, options_.simFile, error);
    if (!parsed) return false;
    sim_ = std::move(*parsed);
    // An array or a number would answer false to each contains() below and pass as a sim without
    // sections, so it is refused here.
    if (!sim_.is_object()) {
      error = options_.simFile + ": expected a JSON object of sections";
      return false;
    }
  }
  engine::DeviceSim deviceSim;
  // Each section is optional, and an absent one leaves its struct at the defaults. The parsers
  // know nothing of the file, so its name is put in front of their message here.
  if (sim_.contains("device")) {
    auto parsed = engine::ParseDeviceSim(sim_["device"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    deviceSim = *parsed;
  }
  sdk::MediationSim mediationSim;
  if (sim_.contains("mediation")) {
    auto parsed = sdk::ParseMediationSim(sim_["mediation"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    mediationSim = *parsed;
  }
  sdk::ConsentSim consentSim;
  if (sim_.contains("consent")) {
    auto parsed = sdk::ParseConsentSim(sim_["consent"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    consentSim = *parsed;
  }
  sdk::ReviewSim reviewSim;
  if (sim_.contains("review")) {
    auto parsed = sdk::ParseReviewSim(sim_["review"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    reviewSim = *parsed;
  }
  sdk::RemoteConfigSim remoteConfigSim;
  if (sim_.contains("remoteConfig")) {
    auto parsed = sdk::ParseRemoteConfigSim(sim_["remoteConfig"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    remoteConfigSim = *parsed;
  }
  sdk::SecondarySim secondarySim;
  if (sim_.contains("secondary")) {
    auto parsed = sdk::ParseSecondarySim(sim_["secondary"], error);
    if (!parsed) return error = options_.simFile + ": " + error, false;
    secondarySim = *parsed;
  }

  // The world gets the address of services_ while its pointers are still unset. They are filled in
  // further down, before StartFirstScene loads anything that could use them.
  world_ = std::make_unique<engine::World>(&services_);
  engine::World* world = world_.get();
  physics_ = std::make_unique<engine::PhysicsScene>(*world);
  if (options_.autopilot)
    autopilot_ = std::make_unique<game::Autopilot>(*world, input_, uiLayout_, options_.autopilotChoices);
  screenTrace_ = std::make_unique<game::ScreenActivityTrace>(*world);
  // The hooks capture this and reach their objects through members, so they depend on the app
  // staying at the same address.
  world->endOfFrameHooks.push_back([this] { screenTrace_->EndOfFrame(); });
  if (options_.command != Command::Play) {
    dropProbe_ = std::make_unique<game::DropProbe>(*world);
    world->endOfFrameHooks.push_back([this] { dropProbe_->EndOfFrame(); });
  }
  // The clock of the frame about to run or running, so what the scenario does before the world's
  // frame (taps, network events) carries that frame's clock, like everything in it.
  trace_.clock = [this] { return frameClock_; };
  trace_.frame = [world] { return world->time().frameCount; };
  engine::Log::SetListener([this](std::string_view line) {
    if (trace_.enabled() || trace_.observer) trace_.Write("log", {{"text", line}});  // built only when read
  });

  // This folder holds the settings, the analytics file and the consent preferences, so runs with
  // separate data folders keep separate state.
  const std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  settings_ = engine::SettingsStore::Open(dataDir, [](const std::string& line) { engine::Log::Write(line); });
  // Installed before ClampStoredRanges, so that corrections written through the store are traced
  // like any later write.
  settings_->onWrite = [this](const std::string& key, const engine::SettingValue& v) {
    trace_.Write("prefs", {{"key", key}, {"value", ToJson(v)}});
  };
  settings_->onEraseAll = [this] { trace_.Write("prefs", {{"erase", "all"}}); };
  game::ClampStoredRanges(*settings_);

  engine::Resources& resources = content_->resources;
  // The resources belong to the content, which may be shared: these overrides replace those of an
  // app that was initialised earlier on the same GameContent.
  resources.overrides = options_.overrides;
  // An override that can never apply would run an empty game: a wrong option, said at once.
  if (const auto problems = resources.CheckOverrides(); !problems.empty()) {
    error = problems.front();
    return false;
  }
  const bool play = options_.command == Command::Play;
  analyticsLog_ = std::make_unique<sdk::AnalyticsLog>(&trace_);
  if (std::string why;
      !analyticsLog_->OpenFile(fs::path(dataDir) / "analytics.jsonl", play ? kAnalyticsFileRotateBytes : 0, why))
    engine::Log::Write("analytics: " + why + "; events go to the trace only");
  events_ = std::make_unique<sdk::SimulatedEventAnalyticsSdk>(*analyticsLog_);
  analytics_ =
      std::make_unique<sdk::SimulatedAnalyticsSdk>(services_.dispatcher, *analyticsLog_, std::move(remoteConfigSim));
  revenue_ = std::make_unique<sdk::SimulatedRevenueAnalyticsSdk>(*analyticsLog_);
  attribution_ = std::make_unique<sdk::SimulatedAttributionSdk>(*analyticsLog_);
  haptics_ = std::make_unique<sdk::HapticsSdk>(&trace_);

  // Sound and the device: real in `play`; simulated elsewhere, so runs are deterministic and silent.
  services_.soundFolder = engine::FindSoundFolder(content_->dir);
  if (play) {
    std::string why;
    audio_ = engine::SdlAudioDevice::Open(services_.soundFolder, why);
    if (!audio_) engine::Log::Write("audio: no sound device (" + why + "); the game goes on silently");
  }
  // Also the fallback when `play` finds no sound device, so audio_ is set in every mode from here
  // on. It takes its time from the world, not from the system clock.
  if (!audio_) audio_ = std::make_unique<engine::SimulatedAudioDevice>([world] { return world->time().unscaledTime; });
  if (play)
    device_ = std::make_unique<engine::SystemDevice>(&trace_);
  else
    device_ =
        std::make_unique<engine::SimulatedDevice>(deviceSim, &trace_, [world] { return world->time().unscaledTime; });
  // Set once for whichever device was chosen above.
  device_->version = SINKHOLE_VERSION;
  // A person watches the ads of `play`; elsewhere the sim's viewer does.
  mediation_ = std::make_unique<sdk::SimulatedMediationSdk>(services_, &random_, std::move(mediationSim), play);
  adOverlay_ = std::make_unique<sdk::AdOverlay>(*world);
  mediation_->SetScreen(adOverlay_.get());
  secondary_ = std::make_unique<sdk::SimulatedSecondaryAdSdk>(services_, &random_, std::move(secondarySim), play);
  secondaryOverlay_ = std::make_unique<sdk::AdOverlay>(*world, "SecondaryAdOverlay", "secondary");
  secondary_->SetScreen(secondaryOverlay_.get());
  // The consent form shows as a dialogue everywhere (a scenario may tap it); headless the sim
  // dismisses it in time. The rating prompt needs a person, so only `play` shows it.
  consent_ = std::make_unique<sdk::SimulatedConsentSdk>(services_, std::move(consentSim),
                                                        fs::path(dataDir) / sdk::SharedPreferences::kFileName, play);
  consentDialog_ = std::make_unique<sdk::ConsentDialog>(*world);
  consent_->SetScreen(consentDialog_.get());
  review_ = std::make_unique<sdk::SimulatedReviewSdk>(services_, reviewSim);
  if (play) {
    reviewDialog_ = std::make_unique<sdk::ReviewDialog>(*world);
    review_->SetScreen(reviewDialog_.get());
    // Left null outside `play`, where Frame skips it; there a low_memory event of the scenario is
    // what raises the signal.
    memoryWatch_ = std::make_unique<engine::MemoryPressureWatch>();
  }
  services_.lowMemory.Subscribe([this] { trace_.Write("low_memory"); });
  // Records the state changes themselves, whether they come from a scenario event or from
  // elsewhere.
  services_.app.Subscribe([this](bool background) {
    trace_.Write("app", {{"state", background ? "background" : "foreground"}});
  });
  if (scenario_) {
    scenario_->onOtherEvent = [this](const engine::ScenarioEvent& e) { ApplyScenarioEvent(e); };
    scenario_->inputBlocked = [world] { return world->paused(); };
  }

  // From here the services hold plain pointers to objects the app's unique_ptr members own;
  // replacing one of those members later would leave its pointer stale.
  services_.audio = audio_.get();
  services_.device = device_.get();
  services_.trace = &trace_;
  services_.settings = settings_.get();
  services_.input = &input_;
  services_.events = events_.get();
  services_.haptics = haptics_.get();
  services_.mediation = mediation_.get();
  services_.consent = consent_.get();
  services_.review = review_.get();
  services_.analytics = analytics_.get();
  services_.revenue = revenue_.get();
  services_.attribution = attribution_.get();
  services_.secondary = secondary_.get();
  game::NameRandomStreams(random_);
  world->random = &random_;
  world->resources = &resources;
  world->registry = &content_->registry;
  world->dataDirectory = dataDir;
  input_.SetScreenSize(options_.windowWidth, options_.windowHeight);
  // The interface takes its share of the pointer before gameplay; scripted taps aim with the same layout.
  auto ui = std::make_shared<engine::UiInput>(*world, input_, uiLayout_);
  world->startOfFrameHooks.push_back([ui] { ui->BeginFrame(); });
  if (scenario_) scenario_->findButtons = [ui](const std::string& name) { return ui->FindButtonCentres(name); };

  // A missing file, a missing "scenes" key or an entry that is not a text all surface as
  // exceptions, and become one error line.
  try {
    const auto& list = resources.LoadJson("Scenes/SceneList");
    world->scenes().SetSceneList(list.at("scenes").get<std::vector<std::string>>());
  } catch (const std::exception& e) {
    error = std::string("content/Scenes/SceneList.json: ") + e.what();
    return false;
  }
  // Set before StartFirstScene, so the first scene is recorded as well.
  world->scenes().onSceneLoaded = [this](const std::string& name, int index) {
    trace_.Write("scene", {{"name", name}, {"index", index}});
  };
  return true;
}

bool GameApp::StartFirstScene(std::string& error) {
  // Written after Init opened the store, so they override the saved values and reach the trace
  // through onWrite. ClampStoredRanges has already run by now.
  for (const auto& s : options_.settings) {
    if (s.isText)
      settings_->SetString(s.key, s.textValue);
    else
      settings_->SetInt(s.key, s.intValue);
  }
  auto& scenes = world_->scenes();
  // A name wins over a number: the text is read as an index only when no scene is called that.
  int index = scenes.IndexOf(options_.scene);
  if (index < 0) {
    char* end = nullptr;
    const long n = std::strtol(options_.scene.c_str(), &end, 10);
    // The whole text must be a number, so "3x" is refused. An empty text also parses to its end,
    // with n = 0, and would open the first scene without the empty() test. A number too large for
    // long becomes LONG_MAX and fails the range check.
    if (end && *end == '\0' && !options_.scene.empty() && n >= 0 && n < static_cast<long>(scenes.sceneList().size()))
      index = static_cast<int>(n);
  }
  if (index < 0) {
    error = "--scene " + options_.scene + ": no such scene";
    return false;
  }
  // The consent scene spawns the persistent managers itself; any other first scene needs them first.
  if (index != 0) game::PersistentManagers::Spawn(*world_);
  try {
    scenes.LoadNow(index);
  } catch (const engine::ContentError& e) {
    // Content errors are logged and the result is still true, so the frames run with whatever was
    // loaded; false is kept for a scene that cannot be found.
    for (const auto& line : e.lines) engine::Log::Write(line);
  }
  return true;
}

void GameApp::ApplyScenarioEvent(const engine::ScenarioEvent& e) {
  // Network and clock events are offered to the device first. Otherwise one key is acted on, in
  // the order app, ad, consent, low_memory: an event holding both "app" and "ad" changes only the
  // app state.
  if (engine::ApplyNetworkEvent(e, *device_, &trace_) || engine::ApplyClockEvent(e, *device_, &trace_)) return;
  if (e.raw.contains("app")) {
    services_.app.SetInBackground(e.raw["app"] == "background");
  } else if (e.raw.contains("ad")) {
    const std::string action = e.raw["ad"].get<std::string>();
    const bool watched = action == "complete";
    // The secondary SDK is asked only if mediation had no full-screen ad to end. When neither had
    // one, a record with hit false shows that the event met nothing.
    if (!mediation_->EndFullScreen(watched) && !secondary_->EndFullScreen(watched))
      trace_.Write("ad", {{"action", action}, {"hit", false}});
  } else if (e.raw.contains("consent")) {
    const std::string purposes = e.raw["consent"].get<std::string>();
    if (!consent_->DismissShowing(purposes)) trace_.Write("consent", {{"purposes", purposes}, {"hit", false}});
  } else if (e.raw.contains("low_memory")) {
    services_.lowMemory.Raise();
  }
}

// The clock is stored first because trace records read it. The scenario and the autopilot act
// before the world runs, so their input counts in this same frame, and the input is closed only
// after the world has used it.
void GameApp::Frame(double clock) {
  frameClock_ = clock;
  if (scenario_) scenario_->BeginFrame(clock);
  if (autopilot_) autopilot_->BeginFrame(clock);
  if (memoryWatch_ && memoryWatch_->Poll(clock)) services_.lowMemory.Raise();
  world_->RunFrame(clock);
  input_.EndFrame();
}

// Call it once, after the last frame and while settings_ is still alive; RunHeadless does so
// itself. The record carries every stored setting, not just those changed in this run.
void GameApp::Finish() {
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : settings_->All()) prefs[key] = ToJson(value);
  trace_.Write("end", {{"prefs", prefs}});
}

// To be called after each Frame; it does its work once, after the first frame that ends with
// GamePlay active, and only if a mark file was asked for.
void GameApp::FrameDone() {
  if (options_.startupMark.empty() || startupMarked_ || world_->scenes().activeName() != "GamePlay") return;
  // Set before the write, so a failed write is not tried again on the next frame, when the time
  // would no longer be that of the first.
  startupMarked_ = true;
  // steady_clock is the system's monotonic clock, the same in every process.
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const nlohmann::ordered_json mark = {
      {"scene", "GamePlay"}, {"frame", world_->time().frameCount - 1}, {"monotonic", now}};
  std::ofstream out(options_.startupMark, std::ios::trunc);
  out << mark.dump() << '\n';
  // The stream buffers its output, so an error such as a full disk may show only once it is
  // flushed; testing before that could miss it.
  out.flush();
  if (!out) startupMarkFailure_ = "--startup-mark " + options_.startupMark + ": cannot write the file";
}

// Runs as fast as the machine allows, since the clock is computed and never waited for. Each frame
// is followed by afterFrame, then FrameDone, then the level test, so the frame that meets the quit
// condition is still completed and reported.
int GameApp::RunHeadless(const std::function<void(double clock)>& afterFrame) {
  const double seconds = options_.seconds.value_or(60.0);
  // A level has ended in a reload when the next one loads: N levels are over at the (N+1)th load.
  int levelsLoaded = 0;
  // The caller's observer is kept and called first from the counting one, so it goes on seeing
  // each record.
  const auto watcher = trace_.observer;
  if (options_.quitAfterLevels)
    trace_.observer = [&levelsLoaded, watcher](const nlohmann::ordered_json& record) {
      if (watcher) watcher(record);
      if (record["type"] == "level") ++levelsLoaded;
    };
  // The clock comes from the frame counter so it never drifts.
  for (uint64_t k = 0;; ++k) {
    // Frame 90 has clock 1.5 exactly, where adding 1/60 ninety times would gather rounding errors.
    const double clock = static_cast<double>(k) / 60.0;
    // The end is included: for 1 second k runs from 0 to 60, which is 61 frames. The small margin
    // keeps the last frame when k / 60 rounds to just above the limit.
    if (clock > seconds + 1e-9) break;
    Frame(clock);
    if (afterFrame) afterFrame(clock);
    FrameDone();
    // With a limit of 2 the run stops at the end of the frame in which the third level record
    // appears, as 3 > 2; the time limit still applies if that never happens.
    if (options_.quitAfterLevels && levelsLoaded > *options_.quitAfterLevels) break;
  }
  // The counting observer refers to the local levelsLoaded, so it must be gone before this method
  // returns. The closing record from Finish then goes straight to the caller's observer.
  trace_.observer = watcher;
  Finish();
  return 0;
}

}  // namespace app
