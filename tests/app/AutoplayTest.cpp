#include <gtest/gtest.h>

#include <vector>

#include "app/Autoplay.h"

namespace {

// Levels played one after another share only the parsed content: each plays exactly as it
// does alone, from a content parsed for it alone (as when every level was a process).
TEST(Autoplay, LevelsPlayedInOneRunPlayAsEachDoesAlone) {
  app::Options options;
  const std::vector<app::AutoplayResult> together = app::Autoplay(options, SINKHOLE_TEST_CONTENT_DIR, 1, 3);
  ASSERT_EQ(together.size(), 3u);
  for (const app::AutoplayResult& t : together) {
    SCOPED_TRACE(t.level);
    const auto alone = app::Autoplay(options, SINKHOLE_TEST_CONTENT_DIR, t.level, t.level);
    ASSERT_EQ(alone.size(), 1u);
    const app::AutoplayResult& a = alone.front();
    EXPECT_EQ(t.result, "win");
    EXPECT_EQ(t.result, a.result);
    EXPECT_EQ(t.seconds, a.seconds);
    EXPECT_EQ(t.points, a.points);
    EXPECT_EQ(t.growths, a.growths);
    EXPECT_EQ(t.objectsLeft, a.objectsLeft);
    EXPECT_EQ(t.drops.sunk, a.drops.sunk);
    EXPECT_EQ(t.drops.roseBack + t.drops.wedged + t.drops.toppled + t.drops.inWall,
              a.drops.roseBack + a.drops.wedged + a.drops.toppled + a.drops.inWall);
  }
}

}  // namespace
