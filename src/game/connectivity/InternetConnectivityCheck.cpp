/*
 * Watches for a lost network and animates a dialogue in and out. A coroutine begun in Start polls
 * IsOffline and calls PopIn or PopOut, while the OK button can close the dialogue between polls.
 * Both paths share isNoNetwrokDialogueOpen, which lets an outage open the dialogue only once.
 */
#include "game/connectivity/InternetConnectivityCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kStep = 0.25f;  // each scale step of the panel's animation
}

bool InternetConnectivityCheck::IsOffline() const {
  // Without a device service the answer is false, so the game counts as online.
  engine::Device* device = world().services().device;
  return device && device->internetReachability() == engine::NetworkReachability::NotReachable;
}

engine::Transform* InternetConnectivityCheck::Panel() const {
  // The animations scale the dialogue's first child, not the dialogue object itself; a missing or
  // childless dialogue gives null, and then PopIn and PopOut do nothing.
  engine::GameObject* dialogue = NoNetworkDialogue.get();
  return dialogue && dialogue->transform().childCount() > 0 ? dialogue->transform().GetChild(0) : nullptr;
}

void InternetConnectivityCheck::Start() {
  StartCoroutine(CheckForConnectivity());
}

engine::Routine InternetConnectivityCheck::CheckForConnectivity() {
  // Checks every 3 s for as long as the component lives.
  for (;;) {
    // The wait comes first, so the first check happens 3 s after Start.
    co_await engine::WaitForSeconds{3.f};
    const bool offline = IsOffline();
    if (offline && !isNoNetwrokDialogueOpen) {
      engine::Log::Write("OPEN");
      isNoNetwrokDialogueOpen = true;
      if (auto* dialogue = NoNetworkDialogue.get()) dialogue->SetActive(true);
      PopIn();
    } else if (!offline) {
      isNoNetwrokDialogueOpen = false;
      PopOut();
    }
  }
}

void InternetConnectivityCheck::OnClickOKtoCheckConnection() {
  // While still offline the press changes nothing and the dialogue stays up; once online it closes
  // without waiting for the next poll.
  if (IsOffline()) return;
  isNoNetwrokDialogueOpen = false;
  PopOut();
}

void InternetConnectivityCheck::PopIn() {
  engine::Transform* panel = Panel();
  if (!panel) return;
  // Ends tweens still running on the panel, so that an opening and a closing never drive its scale
  // together.
  world().tweens().Kill(panel->gameObject());
  engine::Ref<engine::Transform> ref = panel;
  engine::TweenScale(*panel, {1.2f, 1.2f, 1.f}, kStep).OnComplete([ref] {
    if (auto* p = ref.get()) engine::TweenScale(*p, {1.f, 1.f, 1.f}, kStep);
  });
}

void InternetConnectivityCheck::PopOut() {
  engine::Transform* panel = Panel();
  if (!panel) return;
  world().tweens().Kill(panel->gameObject());
  engine::Ref<engine::Transform> ref = panel;
  engine::Ref<engine::GameObject> dialogue = NoNetworkDialogue;
  // The panel swells to 1.2 for 0.25 s, then shrinks to 0.3 for another 0.25 s, so the dialogue is
  // switched off about 0.5 s after the call. The refs are checked again in each step because the
  // objects may be destroyed in between.
  engine::TweenScale(*panel, {1.2f, 1.2f, 1.f}, kStep).OnComplete([ref, dialogue] {
    engine::Transform* p = ref.get();
    if (!p) return;
    engine::TweenScale(*p, {0.3f, 0.3f, 1.f}, kStep).OnComplete([dialogue] {
      if (auto* d = dialogue.get()) d->SetActive(false);
    });
  });
}

}  // namespace game
