#pragma once
#include <string>

namespace game {

// The coin wallet. Holds no balance of its own: every operation reads and
// writes the stored "coins" (50 when never written).
class GameStats {
 public:
  static GameStats& instance();
  int GetCoins() const;
  void AddCoins(int n);
  // No lower bound here: the shop checks the balance before a purchase.
  void SubtractCoins(int n);

  const std::string _coinString = "coins";

 private:
  GameStats() = default;
};

}  // namespace game
