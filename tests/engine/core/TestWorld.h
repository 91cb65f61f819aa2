#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

namespace testutil {

// A bare world for tests: stored settings in memory, the test's own component
// types, and content read from a fresh folder under /tmp that goes with it.
// Register types in `registry` before loading content; set the services a test
// needs in `services`. World::Current() is the
// newest world, so keep one alive at a time where game code looks it up.
class TestWorld {
 public:
  TestWorld() {
    std::string pattern = (std::filesystem::path("/tmp") / "sinkhole-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    std::filesystem::create_directories(dir / "content");
    settings = engine::SettingsStore::OpenInMemory();
    resources = std::make_unique<engine::Resources>(dir / "content", registry);
    services.settings = settings.get();
    world = std::make_unique<engine::World>(&services);
    world->resources = resources.get();
    world->registry = &registry;
  }
  ~TestWorld() {
    world.reset();  // components may read settings while they go
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // Writes content/<resourcePath>.json.
  void WriteContent(const std::string& resourcePath, const std::string& text) const {
    const auto file = dir / "content" / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Frame k runs at k/60 s of unscaled clock (the first frame's delta is 0).
  void Frame() { world->RunFrame(static_cast<double>(nextFrame_++) / 60.0); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The number the next frame will carry (Time::frameCount during it).
  uint64_t nextFrame() const { return nextFrame_; }

  std::filesystem::path dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SettingsStore> settings;
  std::unique_ptr<engine::Resources> resources;
  engine::Services services;  // the world's; fill in what a test needs
  std::unique_ptr<engine::World> world;

 private:
  uint64_t nextFrame_ = 0;
};

}  // namespace testutil
