#include "app/PlayLoop.h"

#include <SDL.h>

#include "app/GameApp.h"
#include "app/GameView.h"

namespace app {

int PlayInWindow(GameApp& app, GameView& view) {
  const Options& o = app.options();
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (view.PumpEvents()) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double clock = static_cast<double>(frameStart - start) / frequency;
    if (o.seconds && clock > *o.seconds) break;
    app.Frame(clock);
    view.Draw(clock);
    // Pace to the target frame rate (60 when the game has not set one).
    const int target = app.world().time().targetFrameRate > 0 ? app.world().time().targetFrameRate : 60;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double budget = 1.0 / target;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  app.Finish();
  return view.Finish();
}

}  // namespace app
