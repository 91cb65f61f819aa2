/*
 * Gives hole tests a world wired to in-memory settings, simulated analytics events and a trace
 * whose records are kept for checking. SetUp connects the services before any object exists; a
 * test then calls Build, runs a few frames so the components start, and calls the player or
 * counter directly. Time is the frame number over 60, so results don't depend on the speed of the
 * machine.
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
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/core/RandomStreams.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/hole/Scalar.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SimulatedEventAnalyticsSdk.h"

// A bare world with the hole avatar, its hole and a counter, no physics:
// enough to drive counting, growth and outcomes directly.
class HoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    settings = engine::SettingsStore::OpenInMemory();
    services.settings = settings.get();
    services.trace = &trace;
    services.events = &events;
    world.registry = &registry;
    game::NameRandomStreams(random);
    world.random = &random;
    trace.clock = [this] { return world.time().unscaledTime; };
    trace.frame = [this] { return world.time().frameCount; };
    trace.observer = [this](const nlohmann::ordered_json& r) { records.push_back(r); };
  }

  // No scene fills the references here, so they are linked by hand; player, hole and scalar stay
  // null until this has run.
  void Build(std::vector<int> steps, int win) {
    engine::GameObject& avatar = world.CreateObject("Player");
    engine::GameObject& holeObject = world.CreateObject("Hole", &avatar.transform());
    hole = &holeObject.AddComponent<game::OnChangePosition>();
    player = &avatar.AddComponent<game::Player>();
    player->holeScript = hole;
    engine::GameObject& counter = world.CreateObject("Scalar");
    scalar = &counter.AddComponent<game::Scalar>();
    scalar->player = player;
    scalar->pointsForScale = std::move(steps);
    scalar->pointsForWin = win;
  }

  // The frame number carries on between calls: RunFrames(2) passes 0 and 1/60 s, and the next call
  // starts at 2/60 s.
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame(frame_ / 60.0);
      ++frame_;
    }
  }

  // Records need a type key, since operator[] on a const json object can't add a missing one.
  int CountRecords(const std::string& type) const {
    int n = 0;
    for (const auto& r : records) n += r["type"] == type;
    return n;
  }

  // Members are destroyed in reverse order, so the world goes before the services and settings it
  // points to.
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> settings;
  engine::Random random{0};
  engine::Trace trace;
  sdk::AnalyticsLog analyticsLog{&trace};
  sdk::SimulatedEventAnalyticsSdk events{analyticsLog};
  engine::Services services;
  engine::World world{&services};
  std::vector<nlohmann::ordered_json> records;
  game::Player* player = nullptr;
  game::OnChangePosition* hole = nullptr;
  game::Scalar* scalar = nullptr;
  int frame_ = 0;
};
