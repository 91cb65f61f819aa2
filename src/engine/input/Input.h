#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};  // pixels, origin bottom-left, y up
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// The pointer as gameplay sees it: one primary pointer (mouse or first touch)
// in screen pixels with the origin at the bottom-left and y up; "down" and
// "up" are true only in the frame where they happened. A press that the
// interface claimed (it started over a button or panel) is hidden from
// gameplay until it ends; the interface reads the raw pointer instead.
class Input {
 public:
  // Fed by the platform (SDL events) or the scenario player, before the frame runs.
  void Press(glm::vec2 pixels);
  void Move(glm::vec2 pixels);
  void Release();
  // Clears the one-frame flags; called after each frame.
  void EndFrame();

  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Normalised scenario coordinates (x right, y down, 0..1) to engine pixels.
  glm::vec2 FromNormalized(glm::vec2 normalized) const {
    return {normalized.x * screenWidth_, (1.f - normalized.y) * screenHeight_};
  }

  glm::vec2 mousePosition() const { return position_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && down_ && !pressOverUi_; }
  bool GetMouseButton(int button) const { return button == 0 && held_ && !pressOverUi_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && up_ && !pressOverUi_; }
  int touchCount() const { return (held_ || up_) && !pressOverUi_ ? 1 : 0; }
  std::vector<Touch> touches() const;

  // --- for the interface layer ---
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  // The current press belongs to the interface; cleared when the next press begins.
  void ClaimPressForUi() { pressOverUi_ = true; }
  bool pressClaimedByUi() const { return pressOverUi_; }
  // Set each frame by the interface: the pointer is over an element that takes it.
  void SetPointerOverUi(bool over) { pointerOverUi_ = over; }
  bool pointerOverUi() const { return pointerOverUi_; }

 private:
  glm::vec2 position_{0.f};
  bool down_ = false, held_ = false, up_ = false, moved_ = false;
  bool pressOverUi_ = false;
  bool pointerOverUi_ = false;
  int screenWidth_ = 540, screenHeight_ = 960;
};

}  // namespace engine
