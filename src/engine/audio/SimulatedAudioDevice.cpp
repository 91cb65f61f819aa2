/*
 * Models voices as slots in a vector whose index is the voice id. Play stores an end time taken
 * from the clock, and IsPlaying compares the clock with it, so no step has to run as time passes.
 * Calls for ids that are out of range or closed do nothing.
 */
#include "engine/audio/SimulatedAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

int SimulatedAudioDevice::OpenVoice() {
  Voice fresh;
  fresh.open = true;
  // Reuses the lowest closed slot, so the ids of open voices never shift.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].open) {
      voices_[i] = fresh;
      return static_cast<int>(i);
    }
  // Growing the vector can move the slots, so a Voice pointer obtained earlier must not be kept
  // across this call.
  voices_.push_back(fresh);
  return static_cast<int>(voices_.size() - 1);
}

void SimulatedAudioDevice::CloseVoice(int voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

void SimulatedAudioDevice::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  v->playing = true;
  v->loop = loop;
  v->clip = clip.path;
  v->volume = volume;
  // Started at clock 10.0, a 1.5 s clip has until = 11.5 and no longer plays at 11.5.
  v->until = clock_() + clip.length;
}

void SimulatedAudioDevice::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void SimulatedAudioDevice::Stop(int voice) {
  if (Voice* v = Find(voice)) v->playing = false;
}

bool SimulatedAudioDevice::IsPlaying(int voice) const {
  const Voice* v = this->voice(voice);
  // A small margin keeps "ends at exactly this frame's clock" from depending on rounding.
  return v && v->playing && (v->loop || clock_() < v->until - 1e-9);
}

const SimulatedAudioDevice::Voice* SimulatedAudioDevice::voice(int id) const {
  return id >= 0 && id < static_cast<int>(voices_.size()) && voices_[id].open ? &voices_[id] : nullptr;
}

SimulatedAudioDevice::Voice* SimulatedAudioDevice::Find(int id) {
  return const_cast<Voice*>(voice(id));
}

}  // namespace engine
