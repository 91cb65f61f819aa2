#pragma once
#include <functional>

#include "engine/device/Device.h"
#include "engine/device/DeviceSim.h"

namespace engine {

class Trace;

// The device of `run`: what the sim file says, and a browser that only writes
// {"type":"url","url":...} to the trace. Its wall clock is the sim's start time
// plus the unscaled game clock, so a run never reads the real time.
class SimulatedDevice : public Device {
 public:
  // `clock`: the unscaled game clock (none: the wall clock stands at the sim's start time).
  SimulatedDevice(DeviceSim sim, Trace* trace, std::function<double()> clock = {})
      : sim_(sim), trace_(trace), clock_(std::move(clock)) {}

  int systemMemorySize() const override { return sim_.memoryMB; }
  void OpenURL(const std::string& url) override;
  char decimalSeparator() const override { return sim_.decimalSeparator; }

 protected:
  NetworkReachability QueryNetwork() const override { return sim_.network; }
  double QueryWallClock() const override { return sim_.wallClock + (clock_ ? clock_() : 0.0); }

 private:
  DeviceSim sim_;
  Trace* trace_;
  std::function<double()> clock_;
};

}  // namespace engine
