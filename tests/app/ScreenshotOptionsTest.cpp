/*
 * Checks how app::ParseOptions splits FILE@SECONDS arguments, and when a run draws: asking for a
 * screenshot or passing --render turns rendering on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

TEST(ScreenshotOptions, EachShotIsAFileAndAClockTimeAndImpliesDrawing) {
  std::string error;
  auto o = app::ParseOptions({"run", "--screenshot", "x@y.png@2.5", "--screenshot", "b.png@0"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->render);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].file, "x@y.png") << "the last @ splits";
  EXPECT_EQ(o->screenshots[0].seconds, 2.5);
  EXPECT_EQ(o->screenshots[1].file, "b.png");

  o = app::ParseOptions({"run", "--render"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->render);
  EXPECT_TRUE(o->screenshots.empty());
  o = app::ParseOptions({"run"}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->render) << "run stays headless unless asked";
}

TEST(ScreenshotOptions, AMalformedShotIsRejectedByName) {
  // In turn: no time, no file, an empty time, a negative time and a time that is no number. Zero
  // is accepted, as b.png@0 shows above.
  for (const char* arg : {"a.png", "@3", "a.png@", "a.png@-1", "a.png@soon"}) {
    SCOPED_TRACE(arg);
    std::string error;
    EXPECT_FALSE(app::ParseOptions({"play", "--screenshot", arg}, error));
    // rfind from position 0 can match only at the start, so the message must open with the
    // argument as given.
    EXPECT_EQ(error.rfind("--screenshot " + std::string(arg) + ":", 0), 0u) << error;
  }
  const std::string help = app::HelpText();
  EXPECT_NE(help.find("--render"), std::string::npos);
  EXPECT_NE(help.find("--screenshot FILE@SECONDS"), std::string::npos);
}

}  // namespace
