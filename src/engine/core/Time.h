#pragma once
#include <cstdint>

namespace engine {

// The clocks of the frame loop. Scaled time drives gameplay, waits and
// physics; unscaled time is the wall (or, headless, the frame-counter) clock.
struct Time {
  double time = 0.0;  // scaled seconds at the start of this frame
  double unscaledTime = 0.0;
  float deltaTime = 0.f;  // scaled; inside a physics step it equals fixedDeltaTime
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;  // physics runs at 50 Hz
  double fixedTime = 0.0;
  float timeScale = 1.f;
  float maximumDeltaTime = 1.f / 3.f;  // a long frame is capped so physics cannot spiral
  int targetFrameRate = -1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
