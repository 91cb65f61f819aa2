/*
 * Subscribes to the low-memory service for as long as the component lives and answers each warning
 * by freeing memory first and reporting second.
 */
#include "game/memory/LowMemory.h"

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/CollectGarbage.h"
#include "game/analytics/AppmetricaAnalytics.h"
#include "sdk/EventAnalyticsSdk.h"

namespace game {

namespace {
constexpr const char* kEventName = "LowMemory";
}

void LowMemory::Start() {
  engine::Ref<LowMemory> self = this;
  // The handler goes through a Ref, so a warning that finds the component gone does nothing.
  subscription_ = world().services().lowMemory.Subscribe([self] {
    if (LowMemory* low = self.get()) low->OnLowMemory();
  });
}

// A destroyed listener must not be called again, nor be kept alive by the notification.
void LowMemory::OnDestroy() {
  if (subscription_ != 0) world().services().lowMemory.Unsubscribe(subscription_);
  subscription_ = 0;
}

void LowMemory::OnLowMemory() {
  // Unused assets go first, so the collection that follows comes after their release.
  if (world().resources) world().resources->UnloadUnusedAssets();
  engine::CollectGarbage();
  if (auto* events = world().services().events) events->AddDesignEvent(kEventName);
  AppmetricaAnalytics::ReportCustomEvent(AppmetricaAnalytics::AnalyticsType::GameData, {kEventName});
}

}  // namespace game
