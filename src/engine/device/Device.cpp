/*
 * Keeps the installed device, unowned; null until Install is called.
 */
#include "engine/device/Device.h"

namespace engine {

namespace {
Device* gDevice = nullptr;
}

Device* Device::Get() { return gDevice; }
void Device::Install(Device* device) { gDevice = device; }

}  // namespace engine
