#include "app/PlayLoop.h"

#include <SDL.h>

#include <cstdio>

#include "app/GameApp.h"

namespace app {

int PlayInWindow(GameApp& app) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sinkhole: no display available (%s); use `sinkhole run` for a headless run\n",
                 SDL_GetError());
    return 1;
  }
  const Options& o = app.options();
  SDL_Window* window = SDL_CreateWindow("sinkhole", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                        o.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "sinkhole: cannot open a window (%s); use `sinkhole run` for a headless run\n",
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  engine::Input& input = app.input();
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    input.SetScreenSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) input.Press({e.button.x, h - e.button.y});
          break;
        case SDL_MOUSEMOTION: input.Move({e.motion.x, h - e.motion.y}); break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) input.Release();
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11) {
            const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          break;
        default: break;
      }
    }
    const double clock = static_cast<double>(frameStart - start) / frequency;
    if (o.seconds && clock > *o.seconds) break;
    app.Frame(clock);
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 0x8e, 0xd1, 0xfc, 0xff);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    // Pace to the target frame rate (60 when the game has not set one).
    const int target = app.world().time().targetFrameRate > 0 ? app.world().time().targetFrameRate : 60;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double budget = 1.0 / target;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  app.Finish();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace app
