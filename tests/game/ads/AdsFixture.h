/*
 * Boots a headless game world with the ad managers on simulated ad SDKs and keeps what they trace
 * as JSON records for tests to query. Boot must come first: until then the world and the manager
 * pointers are null. A test then steps the game with Frames or RunUntil at 60 frames per second,
 * calls the managers directly, and looks through the records with Find and Times. A second Boot in
 * one test starts time and frames again at 0 but leaves the earlier records in place, so a test
 * that compares records has to clear them itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/automation/Trace.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/settings/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdsGapTimer.h"
#include "game/ads/AdsIds.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpen_Code.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SimulatedEventAnalyticsSdk.h"
#include "sdk/SimulatedMediationSdk.h"
#include "sdk/SimulatedSecondaryAdSdk.h"

// A requester of rewarded videos: its reward action counts (and traces) each reward.
class TakesReward : public engine::Component {
  SINKHOLE_COMPONENT(TakesReward)
 public:
  int rewards = 0;
  // Set by a test that needs the reward's place among the other records; while null, rewards are
  // only counted.
  engine::Trace* trace = nullptr;
  void Take() {
    ++rewards;
    if (trace) trace->Write("test_reward");
  }
  static void Describe(engine::ComponentTypeBuilder<TakesReward>&) {}
};

// The persistent ad managers on the stand-in ad SDKs, headless: the sim
// sections and the device's memory are the test's, the trace is recorded. The
// secondary network never starts unless the test gives it a section.
class AdsFixture : public ::testing::Test {
 protected:
  // Builds the services and the managers; the first frame has not run yet.
  void Boot(const std::string& mediationSim = "{}", int memoryMB = 4096, bool withAdMob = true,
            const std::string& secondarySim = R"({"init": "never"})", const std::string& wallClock = "") {
    // The old world goes while the settings, device and SDKs its services point to still exist.
    // With no world, the clock and frame lambdas below fall back to 0 for the rest of Boot.
    world.reset();
    services.dispatcher = engine::Dispatcher();  // nothing of an earlier boot's SDK may still arrive
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    settings = engine::SettingsStore::OpenInMemory();
    // Unscaled time, because scaled time stands still while an ad pauses the game and records made
    // during the ad need their own times.
    trace.clock = [this] { return world ? world->time().unscaledTime : 0.0; };
    trace.frame = [this] { return world ? world->time().frameCount : 0; };
    trace.observer = [this](const nlohmann::ordered_json& r) { records.push_back(r); };
    std::string error;
    auto sim = sdk::ParseMediationSim(nlohmann::json::parse(mediationSim), error);
    // A failed assertion leaves only Boot, with the world still null; the calling test is not
    // ended by it.
    ASSERT_TRUE(sim) << error;
    auto second = sdk::ParseSecondarySim(nlohmann::json::parse(secondarySim), error);
    ASSERT_TRUE(second) << error;
    nlohmann::json deviceSection{{"memoryMB", memoryMB}};
    if (!wallClock.empty()) deviceSection["wallClock"] = wallClock;
    auto deviceSim = engine::ParseDeviceSim(deviceSection, error);
    ASSERT_TRUE(deviceSim) << error;
    device = std::make_unique<engine::SimulatedDevice>(*deviceSim, &trace,
                                                       [this] { return world ? world->time().unscaledTime : 0.0; });
    mediation = std::make_unique<sdk::SimulatedMediationSdk>(services, &random, *sim, false);
    secondary.reset();  // the old one first: it stops listening to the app
    secondary = std::make_unique<sdk::SimulatedSecondaryAdSdk>(services, &random, *second, false);
    services.settings = settings.get();
    services.trace = &trace;
    services.device = device.get();
    services.events = &events;
    services.mediation = mediation.get();
    services.secondary = secondary.get();
    // Subscribed once per fixture: services.app is not replaced by a later Boot, so subscribing
    // again would write each app record twice.
    if (!appListener_)
      appListener_ = services.app.Subscribe([this](bool background) {
        trace.Write("app", {{"state", background ? "background" : "foreground"}});
      });
    world = std::make_unique<engine::World>(&services);
    frame_ = 0;
    world->registry = &registry;
    world->random = &random;
    world->BeginBatch();
    world->CreateObject("AdsIds").AddComponent<game::AdsIds>();
    gap = &world->CreateObject("AdsGapTimer").AddComponent<game::AdsGapTimer>();
    ads = &world->CreateObject("AdsManager").AddComponent<game::AdsManager>();
    ads->InterstitialAdUnitId_Android = "inter-unit";
    ads->RewardedAdUnitId_Android = "rewarded-unit";
    ads->BannerAdUnitId = "banner-unit";
    ads->MRecAdUnitId = "mrec-unit";
    // Without this block admob and appOpen are not assigned, so a test that boots with withAdMob
    // false must not use them.
    if (withAdMob) {
      engine::GameObject& o = world->CreateObject("AdMob");
      admob = &o.AddComponent<game::AdMob>();
      appOpen = &o.AddComponent<game::AppOpen_Code>();
      admob->bannerID = "admob-banner";
      admob->interstitialID = "admob-inter";
      admob->rewardID = "admob-rewarded";
      admob->test_bannerID = "admob-test-banner";
      admob->test_interstitialID = "admob-test-inter";
      admob->test_rewardID = "admob-test-rewarded";
      appOpen->AppOpenId = "admob-app-open";
    }
    world->EndBatch();
  }

  // Frame k runs at k / 60 s, counting from 0 after each Boot.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(static_cast<double>(frame_++) / 60.0);
  }
  // The frame at the given second runs too, and the 1e-9 keeps rounding from dropping it. After a
  // fresh Boot, RunUntil(2) runs frames 0 to 120; a time already passed runs nothing.
  void RunUntil(double seconds) {
    while (static_cast<double>(frame_) / 60.0 <= seconds + 1e-9) Frames(1);
  }
  // The time of the next frame, not of the last one run: 121 / 60 after RunUntil(2).
  double Clock() const { return static_cast<double>(frame_) / 60.0; }

  // The records matching every given field, in order.
  std::vector<nlohmann::ordered_json> Find(const nlohmann::json& fields) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records) {
      bool match = true;
      // The key is checked before it is read, since reading a missing key of a const record is
      // undefined. Values are compared as plain json because the records are ordered_json, a
      // different type. With no fields given, every record matches.
      for (auto it = fields.begin(); it != fields.end(); ++it)
        match = match && r.contains(it.key()) && nlohmann::json(r[it.key()]) == *it;
      if (match) out.push_back(r);
    }
    return out;
  }
  std::vector<double> Times(const nlohmann::json& fields) const {
    std::vector<double> out;
    for (const auto& r : Find(fields)) out.push_back(r["t"].get<double>());
    return out;
  }

  engine::ComponentRegistry registry;
  engine::Random random{0};
  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
  std::unique_ptr<engine::SettingsStore> settings;
  sdk::AnalyticsLog analyticsLog{&trace};
  sdk::SimulatedEventAnalyticsSdk events{analyticsLog};
  std::unique_ptr<engine::SimulatedDevice> device;
  // Declared before the two ad SDKs that are built on it and before the world, so it is destroyed
  // after them.
  engine::Services services;
  std::unique_ptr<sdk::SimulatedMediationSdk> mediation;
  std::unique_ptr<sdk::SimulatedSecondaryAdSdk> secondary;
  std::unique_ptr<engine::World> world;
  // The world owns these components, so the pointers are no longer valid after world.reset() until
  // Boot assigns new ones.
  game::AdsGapTimer* gap = nullptr;
  game::AdsManager* ads = nullptr;
  game::AdMob* admob = nullptr;
  game::AppOpen_Code* appOpen = nullptr;

 private:
  int frame_ = 0;
  int appListener_ = 0;
};
