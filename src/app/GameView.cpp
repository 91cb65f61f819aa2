/*
 * Renders each frame of the world into an offscreen target, draws the interface over it, saves the
 * screenshots that are due and presents the result letterboxed in the window. Open builds the
 * pieces, Draw runs once per frame, and Finish turns screenshots that failed or never fell due
 * into an exit status. The size in fitted_ ties these together: the target, both passes and the
 * PNG files use it, and it is set only together with the input's screen size, so pointer and
 * picture share one coordinate space.
 */
#include "app/GameView.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/effects/ParticleShapes.h"
#include "game/flow/GameManager.h"

namespace app {

std::unique_ptr<GameView> GameView::Open(GameApp& app, bool hidden, std::string& error) {
  const Options& o = app.options();
  std::unique_ptr<GameView> view(new GameView(app));
  // The window comes first because the default quality below is chosen from the name of the
  // current renderer.
  view->window_ =
      engine::Window::Open({"sinkhole", o.windowWidth, o.windowHeight, hidden, /*needsDisplay=*/!hidden}, error);
  if (!view->window_) return nullptr;
  const engine::RenderQuality quality =
      engine::RenderQuality::For(o.quality.value_or(engine::QualityForRenderer(engine::CurrentRendererName())));
  try {
    view->renderer_ = std::make_unique<engine::Renderer>(&app.resources(), quality);
    game::AddParticleShapes(view->renderer_->particleShapes());
    view->renderer_->SetProblemReporter(
        [](const std::string& line) { std::fprintf(stderr, "sinkhole: %s\n", line.c_str()); });
  } catch (const std::runtime_error& e) {
    error = e.what();
    return nullptr;
  }
  view->ui_ = std::make_unique<engine::UiRenderer>(quality.keepInterface);
  app.services().ui = view->ui_.get();
  view->target_ = std::make_unique<engine::FrameTarget>(quality.samples);
  view->pending_ = o.screenshots;
  // Draw looks only at the front of the list, so it must be in time order; requests for the same
  // time keep their command-line order.
  std::stable_sort(view->pending_.begin(), view->pending_.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.seconds < b.seconds; });
  // A hidden window of `run --render` is exactly --window; a real one may be HiDPI.
  if (hidden) {
    view->fitted_ = {o.windowWidth, o.windowHeight};
    app.input().SetScreenSize(o.windowWidth, o.windowHeight);
  } else {
    view->Refit();
  }
  // After a resize the picture is letterboxed until the next scene load fits it anew,
  // before the new scene's camera and canvas fit themselves at creation.
  // A minimised window is an app in the background; restoring it does not end a full-screen ad.
  view->window_->onMinimised = [&app](bool minimised) {
    if (minimised || !(app.mediation().fullScreenShowing() || app.secondary().holdsAppInBackground()))
      app.services().app.SetInBackground(minimised);
  };
  GameView* self = view.get();
  if (!hidden) app.world().scenes().beforeSceneLoad = [self] { self->Refit(); };
  return view;
}

GameView::GameView(GameApp& app) : app_(app) {}

GameView::~GameView() {
  // The interface's GL objects go while the context is still current.
  if (app_.services().ui == ui_.get()) app_.services().ui = nullptr;
  ui_.reset();
  renderer_.reset();
  target_.reset();
}

void GameView::Refit() {
  // Clamped to one pixel, so a window that reports a zero size never yields an empty target.
  fitted_ = glm::max(window_->drawableSize(), glm::ivec2(1));
  app_.input().SetScreenSize(fitted_.x, fitted_.y);
}

bool GameView::PumpEvents() {
  const glm::ivec2 drawable = window_->drawableSize();
  return window_->PumpEvents(app_.input(), engine::FitAspect(drawable, fitted_), fitted_);
}

// For an outline from (-5, -8) to (5, 8) the floor area becomes {-5.05, -8.05, 5.05, 8.05}. The
// default is restored first, so a scene without a board does not keep the previous board's area.
void FitLightingToBoard(engine::Renderer& renderer, engine::World& world) {
  constexpr float kEdge = 0.05f;
  renderer.lighting.floorArea = engine::Lighting{}.floorArea;
  const game::GameManager* gm = world.FindFirstActive<game::GameManager>();
  const engine::PolygonCollider2D* ground = gm ? gm->ground2DColider.get() : nullptr;
  if (!ground || ground->pathCount() == 0) return;
  glm::vec2 lo(1e9f), hi(-1e9f);
  // The bounds start inverted, so a path without points leaves lo.x above hi.x and the next line
  // keeps the default.
  for (const glm::vec2& p : ground->GetPath(0)) lo = glm::min(lo, p), hi = glm::max(hi, p);
  if (lo.x > hi.x) return;
  renderer.lighting.floorArea = {lo.x - kEdge, lo.y - kEdge, hi.x + kEdge, hi.y + kEdge};
}

void GameView::Draw(double clock) {
  // Drawn at the fitted size; the window shows it scaled into the letterbox.
  target_->Begin(fitted_.x, fitted_.y);
  FitLightingToBoard(*renderer_, app_.world());
  renderer_->Render(app_.world(), fitted_.x, fitted_.y);
  ui_->Draw(app_.world(), fitted_.x, fitted_.y);
  target_->Resolve();
  // One frame can serve several requests. The small tolerance absorbs rounding in the clock; a
  // shot asked for at 0.51 s is taken at frame 31 of a 60 Hz run (0.5167 s), the first frame not
  // before it.
  while (!pending_.empty() && clock + 1e-9 >= pending_.front().seconds) {
    std::string error;
    if (!engine::WritePng(pending_.front().file, fitted_.x, fitted_.y, target_->ReadPixels(), error)) {
      std::fprintf(stderr, "sinkhole: --screenshot %s\n", error.c_str());
      status_ = 1;
    }
    pending_.erase(pending_.begin());
  }
  const glm::ivec2 drawable = window_->drawableSize();
  const engine::PixelRect picture = engine::FitAspect(drawable, fitted_);
  target_->Present(picture.x, picture.y, picture.width, picture.height, drawable.x, drawable.y);
  window_->Present();
}

int GameView::Finish() {
  for (const auto& missed : pending_) {
    std::fprintf(stderr, "sinkhole: --screenshot %s@%g: the run ended before that time\n", missed.file.c_str(),
                 missed.seconds);
    status_ = 1;
  }
  pending_.clear();
  return status_;
}

}  // namespace app
