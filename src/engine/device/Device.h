#pragma once
#include <optional>
#include <string>

#include "engine/device/NetworkReachability.h"

namespace engine {

// The device the game runs on: its network, its memory, its wall clock, the
// browser, and the app's version text. A real one for `play`, a simulated one for `run`.
class Device {
 public:
  virtual ~Device() = default;

  // What a scenario said last, else what the device reports.
  NetworkReachability internetReachability() const { return scriptedNetwork_.value_or(QueryNetwork()); }
  // A scenario's network event: it holds from now on, in `play` too.
  void ScriptNetwork(NetworkReachability network) { scriptedNetwork_ = network; }
  // Megabytes of memory.
  virtual int systemMemorySize() const = 0;
  // Opens the address in the system's browser.
  virtual void OpenURL(const std::string& url) = 0;
  // The decimal separator of the device's regional number format: '.' or ','.
  virtual char decimalSeparator() const = 0;
  // The local date and time (seconds, see WallClock.h), moved on by every scenario clock jump.
  double wallClock() const { return QueryWallClock() + jumped_; }
  // A scenario's clock event: the wall clock moves forward by `seconds`.
  void JumpWallClock(double seconds) { jumped_ += seconds; }

  std::string version;  // the app's version text, set by the application

 protected:
  virtual NetworkReachability QueryNetwork() const = 0;
  virtual double QueryWallClock() const = 0;

 private:
  std::optional<NetworkReachability> scriptedNetwork_;
  double jumped_ = 0.0;
};

}  // namespace engine
