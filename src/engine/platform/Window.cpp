/*
 * Opens an SDL window with a GL context, feeds its mouse and touch events to an Input as one
 * pointer, and swaps finished frames onto the screen. InitVideo starts SDL's video both for Open
 * and for HoldDisplay, and each success leaves one counted use of it that ~Window or ~DisplayHold
 * gives back. Open must start video, set the GL attributes, make the window and make the context
 * in that order, and the destructor undoes them in reverse. PumpEvents carries a mouse point from
 * window units through drawable pixels to the game's screen pixels, while fingers start from
 * fractions of the drawable.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/detail/Gl.h"

namespace engine {

namespace {

bool DisplayDriver(const std::string& driver) {
  return driver != "offscreen" && driver != "dummy";
}

// Starts SDL's video. Where a display is named but SDL found only a driver without one, the
// display may be an X server resetting after its last client left, which refuses connections
// for a moment: asked again for up to half a second before the display-less driver is taken.
bool InitVideo(Uint32 subsystems, std::string& driver, std::string& error) {
  const bool named = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(subsystems) != 0) {
      error = std::string("no display available (") + SDL_GetError() + ")";
      return false;
    }
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Four cases end the wait: a real display was found, none was named, the user picked the
    // driver through SDL_VIDEODRIVER, or ten pauses of 50 ms (500 ms in all) have gone by. True
    // can therefore come with a display-less driver, so callers look at `driver` themselves.
    if (DisplayDriver(driver) || !named || std::getenv("SDL_VIDEODRIVER") || attempt == 10) return true;
    // SDL picks its driver while starting video, so video has to be given back before it can
    // choose again. This also keeps the count level: one use is left on success, however many
    // attempts it took.
    SDL_QuitSubSystem(subsystems);
    SDL_Delay(50);
  }
}

}  // namespace

// The hold is a temporary that dies as the function returns, so the display is closed again and
// only the answer remains.
bool Window::DisplayAvailable(std::string& error) {
  return HoldDisplay(error) != nullptr;
}

// Gives back the one use of SDL's video that HoldDisplay took. SDL counts these, so a Window still
// open keeps video running. The constructor takes no use itself, so a hold must only be made after
// video was started for it.
Window::DisplayHold::~DisplayHold() {
#ifndef __EMSCRIPTEN__
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
#endif
}

std::unique_ptr<Window::DisplayHold> Window::HoldDisplay(std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  return std::make_unique<DisplayHold>();  // the page's canvas
#endif
  // Without a display server to talk to, asking SDL would only print the drivers' complaints.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  std::string driver;
  if (!InitVideo(SDL_INIT_VIDEO, driver, error)) return nullptr;
  if (!DisplayDriver(driver)) {
    // No hold is made on this path, so no destructor would give the video back.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display available (only SDL's " + driver + " video driver)";
    return nullptr;
  }
  return std::make_unique<DisplayHold>();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  std::string driver;
  if (!InitVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS, driver, error)) return nullptr;
  if (options.needsDisplay && !DisplayDriver(driver)) {
    error = "no display available (only SDL's " + driver + " video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  const char* wanted = "WebGL2 (OpenGL ES 3.0)";
#else
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  const char* wanted = "OpenGL 3.3 core";
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn offscreen, then copied in
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<Window> w(new Window());
  w->hidden_ = options.hidden;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    // The message is taken before SDL is shut down, as later SDL calls may change it. The
    // destructor will find no window_ and leave SDL alone, so the subsystems are given back here,
    // once.
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(w->window_));
#ifdef __EMSCRIPTEN__
  const bool enough = w->context_ != nullptr;
#else
  // epoxy reports the version as ten times the major plus the minor, so 3.3 is 33. It needs a
  // current context, which creating one provides, so the null test must come first.
  const bool enough = w->context_ && epoxy_gl_version() >= 33;
#endif
  if (!enough) {
    error = std::string("no ") + wanted + " context (" + SDL_GetError() + ")";
    return nullptr;  // the destructor closes the window
  }
  // A visible window waits for the display's refresh at each swap; a hidden one has no reason to
  // wait.
  SDL_GL_SetSwapInterval(options.hidden ? 0 : 1);
  return w;
}

// The context goes before the window it was made for, and video is stopped last. With no window_,
// Open has already given the subsystems back, and doing it again would take away a use that
// belongs to another holder.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

glm::vec2 Window::WindowToDrawable(glm::vec2 point) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  const glm::ivec2 d = drawableSize();
  // For a 540x960 window with a 1080x1920 drawable, (100, 200) becomes (200, 400). A window
  // without a size leaves the point as it is rather than dividing by zero.
  return w > 0 && h > 0 ? point * glm::vec2(static_cast<float>(d.x) / w, static_cast<float>(d.y) / h) : point;
}

void Window::ToggleFullscreen() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The desktop kind of fullscreen covers the screen at its present resolution, without switching
  // the display's mode.
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Present() {
  if (!hidden_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool Window::PumpEvents(Input& input, const PixelRect& picture, glm::ivec2 screen) {
  const glm::ivec2 drawable = drawableSize();
  auto toScreen = [&](glm::vec2 drawablePoint) { return ToScreenPixels(drawablePoint, drawable, picture, screen); };
  auto fromMouse = [&](int x, int y) {
    return toScreen(WindowToDrawable({static_cast<float>(x), static_cast<float>(y)}));
  };
  // Finger positions come normalised to the window.
  auto fromFinger = [&](float x, float y) { return toScreen({x * drawable.x, y * drawable.y}); };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing is only noted, so the events still waiting behind this one are handled before
        // the caller hears of it.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onMinimised) onMinimised(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && onMinimised) onMinimised(false);
        break;
      case SDL_KEYDOWN:
        // A held key keeps sending key-down events; without the repeat test the window would flip
        // back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
      // Touches also arrive as made-up mouse events (SDL_TOUCH_MOUSEID); the finger events below handle them.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.Press(fromMouse(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.Move(fromMouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) input.Release();
        break;
      // The first finger down is the primary pointer until it lifts; other fingers are ignored.
      case SDL_FINGERDOWN:
        // A second finger finds fingerDown_ set and is passed over. It does not take over when the
        // first lifts: only a new touch can become the pointer.
        if (!fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          input.Press(fromFinger(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) input.Move(fromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
          fingerDown_ = false;
          // The finger may have travelled since its last motion event, so the pointer is brought
          // to where it lifted before the release.
          input.Move(fromFinger(e.tfinger.x, e.tfinger.y));
          input.Release();
        }
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace engine
