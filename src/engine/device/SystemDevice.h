#pragma once
#include "engine/device/Device.h"

namespace engine {

class Trace;

// The device of `play`: the operating system's routing table (read, nothing
// sent), its memory, and its browser. Opened addresses go to the trace too.
class SystemDevice : public Device {
 public:
  explicit SystemDevice(Trace* trace) : trace_(trace) {}

  int systemMemorySize() const override;
  void OpenURL(const std::string& url) override;
  // The decimal point of the locale the environment names (LC_ALL, LC_NUMERIC, LANG).
  char decimalSeparator() const override;

 protected:
  // A desktop cannot tell mobile data from a local network: any way out is "wifi".
  NetworkReachability QueryNetwork() const override;
  double QueryWallClock() const override;

 private:
  Trace* trace_;
};

}  // namespace engine
