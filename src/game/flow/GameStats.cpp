#include "game/flow/GameStats.h"

#include <algorithm>
#include <climits>

#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

GameStats& GameStats::instance() {
  static GameStats stats;
  return stats;
}

int GameStats::GetCoins() const {
  return engine::Prefs::GetInt(_coinString, keys::kCoinsUnset);
}
namespace {
// The balance saturates at the top of its range instead of wrapping; below, an int is the only limit.
int Saturated(long long balance) {
  return static_cast<int>(std::clamp<long long>(balance, INT_MIN, keys::kMaxCoins));
}
}  // namespace

void GameStats::AddCoins(int n) {
  engine::Prefs::SetInt(_coinString, Saturated(static_cast<long long>(GetCoins()) + n));
}
void GameStats::SubtractCoins(int n) {
  engine::Prefs::SetInt(_coinString, Saturated(static_cast<long long>(GetCoins()) - n));
}

}  // namespace game
