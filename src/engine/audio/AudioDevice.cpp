/*
 * Keeps one global device pointer, null until Install; nothing here deletes it.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
AudioDevice* gDevice = nullptr;
}

AudioDevice* AudioDevice::Get() { return gDevice; }
void AudioDevice::Install(AudioDevice* device) { gDevice = device; }

}  // namespace engine
