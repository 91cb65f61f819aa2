#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"

namespace engine {

class Input;

struct WindowOptions {
  std::string title;  // the app names its window
  int width = 540;    // in the desktop's units; the drawable may have more pixels (HiDPI)
  int height = 960;
  bool hidden = false;  // drawn offscreen only (`run --render`)
  // SDL falls back to an offscreen video driver without a display: fine for
  // hidden drawing, but a game window there would show nowhere.
  bool needsDisplay = true;
};

// An SDL window with an OpenGL 3.3 core context made current on this thread.
// Mouse and touch both drive the game's one primary pointer.
class Window {
 public:
  // Null, with one line in `error`, when there is no display (see needsDisplay) or no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  // Whether a real display can be had (SDL's offscreen and dummy drivers do not count).
  static bool DisplayAvailable(std::string& error);
  // The same, keeping the display open while the returned hold lives (null, with `error`, when
  // there is none). An X server that resets whenever its last client leaves (Xvfb by default)
  // refuses connections while it does; held open, it stays up for other processes between their
  // windows, such as a child that opens one.
  class DisplayHold;
  static std::unique_ptr<DisplayHold> HoldDisplay(std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every waiting event: pointer events go to `input` in the game's
  // screen pixels (see ToScreenPixels), F11 toggles fullscreen. False once the
  // window was asked to close.
  bool PumpEvents(Input& input, const PixelRect& picture, glm::ivec2 screen);
  // Told while pumping when the window is minimised (true) and restored (false).
  std::function<void(bool minimised)> onMinimised;
  glm::ivec2 drawableSize() const;
  void ToggleFullscreen();
  void Present();

 private:
  Window() = default;
  glm::vec2 WindowToDrawable(glm::vec2 point) const;

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool hidden_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the touch that is the primary pointer while fingerDown_
};

// SDL's video, and with it the connection to the display, kept open while it lives.
class Window::DisplayHold {
 public:
  DisplayHold() = default;
  ~DisplayHold();
  DisplayHold(const DisplayHold&) = delete;
  DisplayHold& operator=(const DisplayHold&) = delete;
};

}  // namespace engine
