#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class World;
class Window;
class Renderer;
class FrameTarget;
class UiRenderer;
}  // namespace engine

namespace app {

class GameApp;

// The board's floor for the lighting: under the ground's outline (and the walls'
// inner faces just at its edge) things fade into the dark, its sides do not.
void FitLightingToBoard(engine::Renderer& renderer, engine::World& world);

// The picture side of `play` and `run --render`: the window, the 3D pass, the
// interface pass on top, letterboxing and the --screenshot files.
//
// The game's screen size (Input::SetScreenSize) is fitted to the window when
// the view opens and again at every scene load; between loads a resized
// window shows the picture letterboxed at the fitted shape.
class GameView {
 public:
  // Opens before the first scene so it is created at the window's real size.
  // Null, with one line in `error`, when there is no display.
  static std::unique_ptr<GameView> Open(GameApp& app, bool hidden, std::string& error);
  ~GameView();

  // Pointer and window events; false once the window was closed.
  bool PumpEvents();
  // Draws the frame that just ran at `clock`, shows it, and writes the screenshots that are due.
  void Draw(double clock);
  // 0, or 1 when a screenshot could not be written or its time never came.
  int Finish();

 private:
  explicit GameView(GameApp& app);
  void Refit();

  GameApp& app_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::FrameTarget> target_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::UiRenderer> ui_;  // among the app's services while the window is open
  glm::ivec2 fitted_{0};
  std::vector<ScreenshotRequest> pending_;
  int status_ = 0;
};

}  // namespace app
