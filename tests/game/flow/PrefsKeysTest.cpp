#include <gtest/gtest.h>

#include "game/flow/PrefsKeys.h"

namespace {

// A skin's ownership is stored under its button's name, so that name must not be a key
// the game keeps something else under: a key of the table or a panel's "OnBoarding" + N.
TEST(PrefsKeysTest, StoredKeysAreTheTableAndThePanelKeys) {
  const struct {
    const char* name;
    bool stored;
  } kCases[] = {{"Skin", true},          {"coins", true},        {"Level", true},       {"revenue_add", true},
                {"OnBoarding2", true},   {"OnBoarding17", true}, {"OnBoarding", false}, {"OnBoardingX", false},
                {"OnBoarding2a", false}, {"Skin_0", false},      {"Coins", false},      {"", false}};
  for (const auto& c : kCases) EXPECT_EQ(game::keys::IsStoredKey(c.name), c.stored) << c.name;
}

}  // namespace
