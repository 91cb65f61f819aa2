#include "app/PlayLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/GameApp.h"
#include "app/GameView.h"
#include "engine/platform/SystemClock.h"

namespace app {

namespace {

// What one frame of play needs; the desktop loop and the browser's frame callback share it.
struct PlayState {
  GameApp& app;
  GameView& view;
  double start = engine::PerformanceSeconds();
  // In the browser a run with the autopilot or --seconds takes its clock from the
  // frame counter (frame k at k/60 s), so it plays the same however fast the page draws.
  bool frameClock = false;
  uint64_t frames = 0;
  double frameStart = 0;  // when the current frame began, after its events
};

// One frame of play; false once the window closed or --seconds have passed.
bool PlayFrame(PlayState& s) {
  if (!s.view.PumpEvents()) return false;
  s.frameStart = engine::PerformanceSeconds();
  const double clock = s.frameClock ? static_cast<double>(s.frames) / 60.0 : s.frameStart - s.start;
  const std::optional<double>& seconds = s.app.options().seconds;
  if (seconds && clock > *seconds + (s.frameClock ? 1e-9 : 0.0)) return false;
  s.app.Frame(clock);
  s.view.Draw(clock);
  s.app.FrameDone();
  ++s.frames;
  return true;
}

}  // namespace

#ifdef __EMSCRIPTEN__

// The browser owns the loop: it calls back once a frame from a timer (a loop tied to the
// display refresh barely runs in a hidden or headless tab). Entering it unwinds Main's
// stack without running destructors, so `app` and `view`, which Main keeps on the heap, live on.
int PlayInWindow(GameApp& app, GameView& view) {
  static PlayState* state = new PlayState{app, view};
  state->frameClock = app.options().autopilot || app.options().seconds.has_value();
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto& s = *static_cast<PlayState*>(arg);
        if (PlayFrame(s)) return;
        emscripten_cancel_main_loop();
        s.app.Finish();
        const int status = s.view.Finish();
        EM_ASM(
            {
              if (Module.onGameEnd) Module.onGameEnd($0);
            },
            status);
      },
      state, 60, /*simulate_infinite_loop=*/1);
  return 0;  // not reached
}

#else

int PlayInWindow(GameApp& app, GameView& view) {
  PlayState s{app, view};
  while (PlayFrame(s)) {
    // Pace to the target frame rate (60 when the game has not set one).
    const int target = app.world().time().targetFrameRate > 0 ? app.world().time().targetFrameRate : 60;
    const double spent = engine::PerformanceSeconds() - s.frameStart;
    const double budget = 1.0 / target;
    if (spent < budget) engine::Delay(budget - spent);
  }
  app.Finish();
  return view.Finish();
}

#endif

}  // namespace app
