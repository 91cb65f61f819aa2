#include "game/ui/CoinCounter.h"

#include <string>

#include "game/flow/GameStats.h"

namespace game {

void CoinCounter::Start() {
  if (engine::Text* text = coinsText.get()) text->text = std::to_string(GameStats::instance().GetCoins());
}

}  // namespace game
