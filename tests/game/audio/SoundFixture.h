#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SimulatedAudioDevice.h"
#include "engine/automation/Trace.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/audio/VibrationManager.h"
#include "sdk/HapticsSdk.h"

// The gameplay scene's sound side on its own: a SoundManagerQuorin with its
// pool, music and movement sources and the six toggle faces, a
// VibrationManager, the simulated audio device and the haptics stand-in.
// Settings live on disk in a folder of the test's, so a restart can reopen them.
struct SoundScene {
  int pool = 3;
  bool vibrationManager = true;
  bool isDealyMusic = false;
  bool freshInstall = false;  // no stored settings at all
};

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    std::string pattern = (std::filesystem::path("/tmp") / "sinkhole-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    trace.clock = [this] { return world ? world->time().unscaledTime : 0.0; };
    trace.frame = [this] { return world ? world->time().frameCount : 0; };
    trace.observer = [this](const nlohmann::ordered_json& r) { records.push_back(r); };
    services.audio = &device;
    services.haptics = &haptics;
    services.trace = &trace;
  }
  void TearDown() override {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // A fresh world on the stored settings, as at a launch; the first frame has not run yet.
  void Boot(SoundScene scene = {}) {
    world.reset();
    settings.reset();
    if (scene.freshInstall) std::filesystem::remove_all(dataDir);
    settings = engine::SettingsStore::Open(dataDir, nullptr);
    services.settings = settings.get();
    world = std::make_unique<engine::World>(&services);
    world->registry = &registry;
    world->random = &random;
    frame_ = 0;
    records.clear();

    world->BeginBatch();
    engine::GameObject& root = world->CreateObject("SoundManagerQuorin");
    sound = &root.AddComponent<game::SoundManagerQuorin>();
    pool.clear();
    for (int i = 0; i < scene.pool; ++i) {
      auto& source =
          world->CreateObject("OneShot_" + std::to_string(i), &root.transform()).AddComponent<engine::AudioSource>();
      pool.push_back(&source);
      sound->allAudioSources.push_back(&source);
    }
    music = &world->CreateObject("Music", &root.transform()).AddComponent<engine::AudioSource>();
    music->SetEnabled(false);
    music->clip = Clip("Music", 8.f);
    music->loop = music->playOnEnable = true;
    movement = &world->CreateObject("Movement", &root.transform()).AddComponent<engine::AudioSource>();
    movement->clip = Clip("Movement", 2.f);
    movement->loop = movement->playOnEnable = true;
    movement->SetVolume(0.f);
    sound->BG_audiosource = music;
    sound->Movement_audiosource = movement;
    sound->isDealyMusic = scene.isDealyMusic;
    faces.clear();
    for (const char* name : {"SoundOn", "SoundOff", "VibrationOn", "VibrationOff", "MusicOn", "MusicOff"})
      faces.push_back(&world->CreateObject(name).AddComponent<engine::Image>());
    sound->SoundOn = faces[0];
    sound->SoundOff = faces[1];
    sound->VibrationOn = faces[2];
    sound->VibrationOff = faces[3];
    sound->MusicOn = faces[4];
    sound->MusicOff = faces[5];
    sound->winClip = Clip("Win", 1.2f);
    sound->uiClick = Clip("Click", 0.06f);
    sound->cameraShutter = Clip("Shutter", 0.22f);
    sound->blockPop = Clip("Pop", 0.14f);
    for (int i = 0; i < 4; ++i) sound->SwallowGulps.push_back(Clip("Gulp_" + std::to_string(i), 0.2f));
    vibration = nullptr;
    if (scene.vibrationManager)
      vibration = &world->CreateObject("VibrationManager").AddComponent<game::VibrationManager>();
    world->EndBatch();
  }

  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->path = "Audio/" + name;
    clip->length = length;
    return clip;
  }

  // Frame k at k/60 s of clock, as `run` does.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(static_cast<double>(frame_++) / 60.0);
  }
  void RunUntil(double seconds) {
    while (static_cast<double>(frame_) / 60.0 <= seconds + 1e-9) Frames(1);
  }

  std::vector<nlohmann::ordered_json> Records(const std::string& type) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records)
      if (r["type"] == type) out.push_back(r);
    return out;
  }
  // Which faces are showing, in field order (SoundOn, SoundOff, VibrationOn, VibrationOff, MusicOn, MusicOff).
  std::vector<bool> FacesShown() const {
    std::vector<bool> shown;
    for (const auto* face : faces) shown.push_back(face->enabled());
    return shown;
  }

  engine::ComponentRegistry registry;
  std::filesystem::path dataDir;
  engine::Random random{0};
  engine::Trace trace;
  std::vector<nlohmann::ordered_json> records;
  // Declared before the world, so they outlive it: its components read them while they go.
  std::unique_ptr<engine::SettingsStore> settings;
  engine::SimulatedAudioDevice device{[this] { return world ? world->time().unscaledTime : 0.0; }};
  sdk::HapticsSdk haptics{&trace};
  engine::Services services;  // what the worlds of each Boot reach
  std::unique_ptr<engine::World> world;
  game::SoundManagerQuorin* sound = nullptr;
  game::VibrationManager* vibration = nullptr;
  std::vector<engine::AudioSource*> pool;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* movement = nullptr;
  std::vector<engine::Image*> faces;

 private:
  int frame_ = 0;
};
