// libFuzzer target: level templates. The input is served as level 1 in the real content and
// played for a few frames of the gameplay scene; a broken template must be reported, never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {

// The real content, with Levels/Level_1.json replaced by the fuzz input.
struct Playground {
  fs::path root, level;
  std::unique_ptr<app::GameApp> app;
  double clock = 0.0;

  Playground() {
    root = FuzzScratchFolder("template");
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path content = SINKHOLE_FUZZ_CONTENT_DIR;  // the content the build assembled, levels included
    fs::create_directories(root / "content" / "Levels");
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "Levels")
        fs::create_symlink(entry.path(), root / "content" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "Levels"))
      fs::create_symlink(entry.path(), root / "content" / "Levels" / entry.path().filename());
    level = root / "content" / "Levels" / "Level_1.json";
    fs::remove(level);
    std::ofstream(level) << "{}";
    app::Options options;
    options.command = app::Command::Run;
    options.scene = "GamePlay";
    options.dataDir = (root / "data").string();
    options.settings.push_back({"Level", false, 0, ""});
    app = std::make_unique<app::GameApp>(options, (root / "content").string());
    std::string error;
    if (!app->Init(error) || !app->StartFirstScene(error)) __builtin_trap();
  }
  ~Playground() {
    app.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Playground playground;
  std::ofstream(playground.level, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  engine::World& world = playground.app->world();
  world.resources->Forget("Levels/Level_1");
  playground.app->settings().SetInt("Level", 0);
  world.scenes().LoadScene("GamePlay");
  for (int frame = 0; frame < 6; ++frame) {
    playground.app->Frame(playground.clock);
    playground.clock += 1.0 / 60.0;
  }
  return 0;
}
