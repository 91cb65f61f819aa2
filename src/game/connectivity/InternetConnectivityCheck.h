#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// Polls the device's reachability every 3 s and shows the no-network
// dialogue while it is offline; it closes by itself when the network is back.
class InternetConnectivityCheck : public engine::Component {
  SINKHOLE_COMPONENT(InternetConnectivityCheck)
 public:
  engine::Ref<engine::GameObject> NoNetworkDialogue;
  bool isNoNetwrokDialogueOpen = false;

  void Start() override;
  engine::Routine CheckForConnectivity();
  void OnClickOKtoCheckConnection();

  static void Describe(engine::ComponentTypeBuilder<InternetConnectivityCheck>& t) {
    t.Field("NoNetworkDialogue", &InternetConnectivityCheck::NoNetworkDialogue)
        .Method("OnClickOKtoCheckConnection", &InternetConnectivityCheck::OnClickOKtoCheckConnection);
  }

 private:
  bool IsOffline() const;
  engine::Transform* Panel() const;
  void PopIn();
  void PopOut();
};

}  // namespace game
