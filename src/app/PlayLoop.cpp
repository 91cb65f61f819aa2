#include "app/PlayLoop.h"

#include "app/GameApp.h"
#include "app/GameView.h"
#include "engine/platform/SystemClock.h"

namespace app {

int PlayInWindow(GameApp& app, GameView& view) {
  const Options& o = app.options();
  const double start = engine::PerformanceSeconds();
  while (view.PumpEvents()) {
    const double frameStart = engine::PerformanceSeconds();
    const double clock = frameStart - start;
    if (o.seconds && clock > *o.seconds) break;
    app.Frame(clock);
    view.Draw(clock);
    // Pace to the target frame rate (60 when the game has not set one).
    const int target = app.world().time().targetFrameRate > 0 ? app.world().time().targetFrameRate : 60;
    const double spent = engine::PerformanceSeconds() - frameStart;
    const double budget = 1.0 / target;
    if (spent < budget) engine::Delay(budget - spent);
  }
  app.Finish();
  return view.Finish();
}

}  // namespace app
