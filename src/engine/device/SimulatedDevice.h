#pragma once
#include "engine/device/Device.h"
#include "engine/device/DeviceSim.h"

namespace engine {

class Trace;

// The device of `run`: what the sim file says, and a browser that only writes
// {"type":"url","url":...} to the trace.
class SimulatedDevice : public Device {
 public:
  SimulatedDevice(DeviceSim sim, Trace* trace) : sim_(sim), trace_(trace) {}

  int systemMemorySize() const override { return sim_.memoryMB; }
  void OpenURL(const std::string& url) override;
  char decimalSeparator() const override { return sim_.decimalSeparator; }

 protected:
  NetworkReachability QueryNetwork() const override { return sim_.network; }

 private:
  DeviceSim sim_;
  Trace* trace_;
};

}  // namespace engine
