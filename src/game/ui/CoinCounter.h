#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The HUD's coin counter: shows the wallet's balance. When the balance has
// grown since the counter last showed it (a reward claimed, coins for moving
// on), the new level opens with coins flying from the middle of the screen
// into the icon, the count ticking up as they land. Purely visual: it writes
// no setting and draws from no random stream.
class CoinCounter : public engine::Component {
  SINKHOLE_COMPONENT(CoinCounter)
 public:
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::RectTransform> icon;
  std::string flyingCoin;    // the template of one flying coin (a rectangle at its top)
  float startDelay = 0.35f;  // lets the level appear before the coins come
  float flightTime = 0.55f;
  float stagger = 0.07f;  // between one coin's take-off and the next
  int maxCoins = 10;

  void Start() override;
  void Update() override;

  // Forgets the balance the last counter of this process showed, as at start-up (no flight next).
  static void ForgetShownBalance();

  static void Describe(engine::ComponentTypeBuilder<CoinCounter>& t);

 private:
  engine::Routine FlyIn(int from, int to);
  void Show(int balance);
  void Launch(int index, int count, int from, int to);

  int shown_ = 0;
  bool flying_ = false;
  int landed_ = 0;
};

}  // namespace game
