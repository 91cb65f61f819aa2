#pragma once
#include <string>
#include <string_view>

namespace game::keys {

// Every stored-settings key of the game. Integers unless marked text; the
// value in the comment is what a reader gets when the key was never written.
inline constexpr const char* kLevel = "Level";                                  // 0: zero-based level to play
inline constexpr const char* kCoins = "coins";                                  // 50: coin balance
inline constexpr const char* kSkin = "Skin";                                    // 0: selected hole skin
inline constexpr const char* kHolePowerUpUnlocked = "HolePowerUpUnlocked";      // 0
inline constexpr const char* kMagnetPowerUpUnlocked = "MagnetPowerUpUnlocked";  // 0
inline constexpr const char* kFreezePowerUpUnlocked = "FreezePowerUpUnlocked";  // 0
inline constexpr const char* kOnBoardingPrefix = "OnBoarding";                  // + panel index, 0: not yet shown
inline constexpr const char* kSounds = "sounds";                                // 0 on, 1 off
inline constexpr const char* kMusic = "music";                                  // 0 on, 1 off
inline constexpr const char* kVibrations = "vibrations";                        // 0 on, 1 off
inline constexpr const char* kHasConsented = "HasConsented";                    // 0
inline constexpr const char* kLevel4Retry = "level_4_retry";                    // 0
inline constexpr const char* kLevel6Retry = "level_6_retry";                    // 0
inline constexpr const char* kAdsStop = "AdsStop";                              // 0
inline constexpr const char* kMaxAdStop = "MaxAdStop";                          // 0
inline constexpr const char* kAudio = "Audio";                                  // 1
inline constexpr const char* kRevenueAdd = "revenue_add";                       // text, "0"
// A skin's unlock key is the name of its button's object in the skins screen.

inline constexpr int kCoinsUnset = 50;
// The stored Level and coins stay within these, so every sum the game makes of them fits an int.
inline constexpr int kMaxLevel = 1'000'000;
inline constexpr int kMaxCoins = 1'000'000'000;
struct StoredRange {
  const char* key;
  int least, most;
};
inline constexpr StoredRange kStoredRanges[] = {{kLevel, 0, kMaxLevel}, {kCoins, 0, kMaxCoins}};
inline constexpr int kAudioUnset = 1;
inline constexpr const char* kRevenueAddUnset = "0";

// Keys of the table whose values are texts (the rest are integers).
inline bool IsTextKey(std::string_view key) {
  return key == kRevenueAdd;
}
// Keys of the table (the per-panel and per-skin keys are open-ended and not listed).
inline bool IsTableKey(std::string_view key) {
  for (const char* k :
       {kLevel, kCoins, kSkin, kHolePowerUpUnlocked, kMagnetPowerUpUnlocked, kFreezePowerUpUnlocked, kSounds, kMusic,
        kVibrations, kHasConsented, kLevel4Retry, kLevel6Retry, kAdsStop, kMaxAdStop, kAudio, kRevenueAdd})
    if (key == k) return true;
  return false;
}

inline std::string OnBoardingKey(int panelIndex) {
  return kOnBoardingPrefix + std::to_string(panelIndex);
}

// A key of the table or a per-panel key: a skin's ownership must not be stored under one.
inline bool IsStoredKey(std::string_view key) {
  if (IsTableKey(key)) return true;
  const std::string_view prefix = kOnBoardingPrefix;
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
  for (char c : key.substr(prefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace game::keys
