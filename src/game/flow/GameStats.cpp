#include "game/flow/GameStats.h"

#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

GameStats& GameStats::instance() {
  static GameStats stats;
  return stats;
}

int GameStats::GetCoins() const { return engine::Prefs::GetInt(_coinString, keys::kCoinsUnset); }
void GameStats::AddCoins(int n) { engine::Prefs::SetInt(_coinString, GetCoins() + n); }
void GameStats::SubtractCoins(int n) { engine::Prefs::SetInt(_coinString, GetCoins() - n); }

}  // namespace game
