/*
 * Adds simulated analytics, attribution and revenue SDKs to the ad fixture, along with
 * FirebaseManager. BootAnalytics sets these services, lets Boot build the world, and then puts its
 * own settings and device in place of Boot's. The records go into the same list as the ad records,
 * and Sent, SentSteps and Logs pick out the parts a test compares.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../ads/AdsFixture.h"
#include "engine/core/Log.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/RemoteConfigSim.h"
#include "sdk/SimulatedAnalyticsSdk.h"
#include "sdk/SimulatedAttributionSdk.h"
#include "sdk/SimulatedRevenueAnalyticsSdk.h"

// The ad managers with FirebaseManager on the analytics-side stand-ins. The stored
// settings outlive each boot, so a second boot is the app started again.
class AnalyticsFixture : public AdsFixture {
 protected:
  struct Start {
    std::string remoteConfig = "{}";
    std::string mediation = R"({"init": "never"})";  // no ads unless a test wants them
    std::string secondary = R"({"init": "never"})";
    char decimalSeparator = '.';
    bool testMode = false;
  };

  void BootAnalytics(const Start& start) {
    std::string error;
    auto sim = sdk::ParseRemoteConfigSim(nlohmann::json::parse(start.remoteConfig), error);
    ASSERT_TRUE(sim) << error;
    analytics = std::make_unique<sdk::SimulatedAnalyticsSdk>(services.dispatcher, analyticsLog, *sim);
    services.analytics = analytics.get();
    services.revenue = &revenue;
    services.attribution = &attribution;
    // The analytics services are set before this call so that the managers it creates find them.
    // Boot assigns services.settings and services.device itself, so the replacements below have to
    // come after it.
    Boot(start.mediation, 4096, true, start.secondary);
    if (!stored) stored = engine::SettingsStore::OpenInMemory();
    services.settings = stored.get();
    engine::DeviceSim deviceSim;
    deviceSim.decimalSeparator = start.decimalSeparator;
    regionalDevice = std::make_unique<engine::SimulatedDevice>(
        deviceSim, &trace, [this] { return world ? world->time().unscaledTime : 0.0; });
    regionalDevice->version = "1.4.2";
    services.device = regionalDevice.get();
    // Log lines become trace records, which puts them in order with the SDK calls.
    engine::Log::SetListener([this](std::string_view line) { trace.Write("log", {{"text", line}}); });
    firebase = &world->CreateObject("FirebaseManager").AddComponent<game::FirebaseManager>();
    firebase->isTestMode = start.testMode;
  }
  // An overload instead of a default argument, because the nested struct's member initializers
  // cannot be used there while the enclosing class is incomplete.
  void BootAnalytics() { BootAnalytics(Start{}); }

  // The analytics-side records (what DIR/analytics.jsonl holds), in order.
  std::vector<nlohmann::ordered_json> Sent() const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records) {
      const std::string sdk = r.value("sdk", "");
      const bool analyticsSide = sdk == "analytics" || sdk == "attribution" || sdk == "revenue" || sdk == "events";
      if ((r["type"] == "event" || r["type"] == "sdk") && analyticsSide) out.push_back(r);
    }
    return out;
  }
  // One word for each analytics-side record: the SDK and its call or event name.
  std::vector<std::string> SentSteps(double since = 0.0) const {
    std::vector<std::string> out;
    for (const auto& r : Sent()) {
      if (r["t"].get<double>() < since) continue;
      const std::string sdk = r["sdk"];
      // Takes the first of call, name, kind and source that the record has: an attribution record
      // with only a source gives "attribution:admob_sdk".
      out.push_back(sdk + ":" + r.value("call", r.value("name", r.value("kind", r.value("source", std::string())))));
    }
    return out;
  }
  std::vector<std::string> Logs() const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r["type"] == "log") out.push_back(r["text"]);
    return out;
  }

  void TearDown() override {
    // Members of this class are destroyed before those of the base, so the world must go here,
    // while the SDKs and settings it uses still exist. The listener captures this fixture and is
    // global, so it is removed afterwards.
    world.reset();
    engine::Log::SetListener(nullptr);
  }

  std::unique_ptr<sdk::SimulatedAnalyticsSdk> analytics;
  sdk::SimulatedRevenueAnalyticsSdk revenue{analyticsLog};
  sdk::SimulatedAttributionSdk attribution{analyticsLog};
  std::unique_ptr<engine::SettingsStore> stored;
  std::unique_ptr<engine::SimulatedDevice> regionalDevice;
  game::FirebaseManager* firebase = nullptr;
};
