#pragma once
#include <filesystem>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/LowMemoryNotification.h"

namespace sdk {
class AnalyticsSdk;
class AttributionSdk;
class ConsentSdk;
class EventAnalyticsSdk;
class HapticsSdk;
class MediationSdk;
class RevenueAnalyticsSdk;
class ReviewSdk;
class SecondaryAdSdk;
}  // namespace sdk

namespace engine {

class AudioDevice;
class Device;
class Input;
class SettingsStore;
class Trace;
class UiRenderer;

// Everything the world and its components reach outside themselves. The
// application owns one and hands it to the world; a test builds its own and
// fills in what it needs. Each pointer is optional: an absent service makes
// the steps that need it do nothing (no sound, no trace, no browser, ...).
// The services themselves are owned by whoever set them up and outlive the world.
struct Services {
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  AudioDevice* audio = nullptr;  // where audio sources play; none: silence
  Device* device = nullptr;      // network, memory, browser, version text
  Trace* trace = nullptr;        // the automation trace of `run`
  SettingsStore* settings = nullptr;
  Input* input = nullptr;             // pointer and screen size
  UiRenderer* ui = nullptr;           // the interface pass, while a window is open
  std::filesystem::path soundFolder;  // the generated WAVs

  // Stand-ins for the outside SDKs (src/sdk); the engine only carries them to the game.
  sdk::EventAnalyticsSdk* events = nullptr;
  sdk::HapticsSdk* haptics = nullptr;
  sdk::MediationSdk* mediation = nullptr;  // the ad-mediation SDK
  sdk::ConsentSdk* consent = nullptr;      // the consent-management SDK
  sdk::ReviewSdk* review = nullptr;        // the store's in-app review SDK
  sdk::AnalyticsSdk* analytics = nullptr;  // analytics and remote configuration
  sdk::RevenueAnalyticsSdk* revenue = nullptr;
  sdk::AttributionSdk* attribution = nullptr;
  sdk::SecondaryAdSdk* secondary = nullptr;  // the secondary ad network's SDK

  // Results of outside SDKs, delivered on the main thread at the start of a frame.
  Dispatcher dispatcher;
  // Foreground or background; the world pauses in the background.
  AppLifecycle app;
  // The operating system's warning that memory runs low.
  LowMemoryNotification lowMemory;
};

}  // namespace engine
