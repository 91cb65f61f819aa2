#pragma once

namespace engine {
class Trace;
}

namespace sdk {

// Stand-in for the haptics library: each requested pulse goes to the trace as
// {"type":"haptic","preset":"rigid"|"success"|"selection"|"failure"|"warning"}.
class HapticsSdk {
 public:
  enum class Preset { RigidImpact, Success, Selection, Failure, Warning };

  // What the latest call asked for, as the library would receive it.
  struct Request {
    Preset preset = Preset::RigidImpact;
    bool fallbackToVibrate = false;
    bool controllerRumble = false;
  };

  explicit HapticsSdk(engine::Trace* trace) : trace_(trace) {}

  // One pulse of a preset. `fallbackToVibrate`: a plain vibration where the
  // device has no haptic engine; `controllerRumble`: a game controller rumbles too.
  void PlayPreset(Preset preset, bool fallbackToVibrate, bool controllerRumble);

  int pulses() const { return pulses_; }
  const Request& lastRequest() const { return last_; }

  static const char* Name(Preset preset);

 private:
  engine::Trace* trace_;
  int pulses_ = 0;
  Request last_;
};

}  // namespace sdk
