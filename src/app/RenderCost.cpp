/*
 * Plays one level under the autopilot in a hidden window and times two ways of drawing the same
 * game state. Each frame first advances the game, then, once the warm-up is over, runs
 * `timePicture` and `timeBare`, which append to their own lists; the medians of those lists become
 * the result. The objects depend on one another in the order they are declared: window, game,
 * renderer, interface, targets.
 */
#include "app/RenderCost.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/GameApp.h"
#include "app/GameView.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/effects/ParticleShapes.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Takes its own copy because nth_element reorders the values. An even count gives the upper of the
// two middle values, so {1, 2, 3, 4} gives 3; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

std::optional<FrameCost> MeasureFrameCost(const std::string& contentDir, const FrameCostRequest& request,
                                          std::string& error) {
  std::error_code ec;
  const fs::path dataDir = fs::temp_directory_path(ec) / ("sinkhole-framecost-" + std::to_string(request.level));
  // Settings left by an earlier run of this level would change what is measured, so the folder is
  // emptied before the game starts.
  fs::remove_all(dataDir, ec);
  Options o;
  o.command = Command::Run;
  o.scene = "GamePlay";
  o.autopilot = true;
  o.windowWidth = request.width;
  o.windowHeight = request.height;
  o.dataDir = dataDir.string();
  // The stored level counts from 0 and the request from 1: display level 1 is stored as 0.
  o.settings = {{"Level", false, request.level - 1, ""}};
  std::optional<FrameCost> cost;
  {
    // The window comes first and goes last: every GL object below needs its context.
    auto window = engine::Window::Open({"sinkhole", request.width, request.height, /*hidden=*/true,
                                        /*needsDisplay=*/false},
                                       error);
    if (!window) return std::nullopt;
    GameApp game(o, contentDir);
    if (!game.Init(error) || !game.StartFirstScene(error)) return std::nullopt;
    FrameCost result;
    result.renderer = engine::CurrentRendererName();
    result.quality = request.quality.value_or(engine::QualityForRenderer(result.renderer));
    const engine::RenderQuality quality = engine::RenderQuality::For(result.quality);
    std::unique_ptr<engine::Renderer> renderer;
    // The renderer reports failure by throwing; callers of this function expect an empty result
    // and a line in `error`.
    try {
      renderer = std::make_unique<engine::Renderer>(&game.resources(), quality);
    } catch (const std::runtime_error& e) {
      error = e.what();
      return std::nullopt;
    }
    game::AddParticleShapes(renderer->particleShapes());
    engine::UiRenderer ui(quality.keepInterface);
    game.services().ui = &ui;
    // The bare target gets no multisampling, whatever the quality asks for.
    engine::FrameTarget picture(quality.samples), bare(0);
    const int w = request.width, h = request.height;
    std::vector<double> pictureTimes, bareTimes;
    auto timePicture = [&] {
      const double start = engine::PerformanceSeconds();
      picture.Begin(w, h);
      FitLightingToBoard(*renderer, game.world());
      renderer->Render(game.world(), w, h);
      ui.Draw(game.world(), w, h);
      picture.Resolve();
      // GL calls can return before the drawing is done, so the clock is read only after this wait;
      // otherwise mostly the submission would be timed.
      picture.WaitUntilDrawn();
      pictureTimes.push_back(engine::PerformanceSeconds() - start);
      result.triangles = renderer->lastFrame().triangles;
    };
    auto timeBare = [&] {
      const double start = engine::PerformanceSeconds();
      bare.Begin(w, h);
      renderer->RenderBare(game.world(), w, h);
      bare.WaitUntilDrawn();
      bareTimes.push_back(engine::PerformanceSeconds() - start);
    };
    // With the default 60 warm-up and 90 timed frames, k runs to 149 and timing starts at k = 60,
    // with the bare draw first. Warm-up frames advance the game but draw nothing.
    for (int k = 0; k < request.warmUpFrames + request.frames; ++k) {
      // The clock comes from the frame number, not real time, so slow drawing does not change how
      // far the game advances per frame.
      game.Frame(static_cast<double>(k) / 60.0);
      if (k < request.warmUpFrames) continue;
      // Taken in turns, so neither is always the one that finds the caches warm.
      if (k % 2) {
        timePicture();
        timeBare();
      } else {
        timeBare();
        timePicture();
      }
    }
    // `ui` is destroyed before `game`, so the game must not keep a pointer to it.
    game.services().ui = nullptr;
    result.pictureSeconds = Median(pictureTimes);
    result.bareSeconds = Median(bareTimes);
    cost = result;
  }
  // Done after the block, when the game that uses the folder is gone.
  fs::remove_all(dataDir, ec);
  return cost;
}

}  // namespace app
