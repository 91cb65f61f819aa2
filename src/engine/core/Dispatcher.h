#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace engine {

// Hands results of outside SDKs to the main thread at a frame boundary. A
// result posted for clock time t is delivered at the start of the first frame
// whose unscaled clock is at least t (within 1e-6), in the order posted, and
// never inside the call that posted it: a delay of 0 means the next frame.
// It runs on the unscaled clock, so a paused game (time scale 0) still gets
// its results, as the SDKs' own callbacks would arrive.
class Dispatcher {
 public:
  // Held inline, in lists kept from frame to frame: posting and delivering allocate nothing.
  using Result = InlineFunction<void(), 128>;
  // Delivers `result` `delaySeconds` of unscaled clock after the current frame's clock.
  void Post(double delaySeconds, Result result);
  // Called by the world at the start of every frame, with that frame's clock.
  // Results posted while delivering wait for a later frame.
  void Deliver(double unscaledNow);

  size_t pending() const { return pending_.size(); }
  // The clock of the latest frame start: what a delay counts from.
  double now() const { return now_; }

 private:
  struct Pending {
    double due;
    uint64_t postedBefore;  // delivered only by a frame that starts after this one
    Result result;
  };

  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // this frame's, reused
  double now_ = 0.0;
  uint64_t framesStarted_ = 0;
};

}  // namespace engine
