/*
 * Checks how app::ParseOptions reads --quality: three names are accepted, no flag leaves the value
 * unset, and other values fail with an exact message.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"

namespace {

TEST(QualityOption, NamesALevelOrLeavesTheChoiceToTheRenderer) {
  std::string error;
  auto o = app::ParseOptions({"play"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->quality) << "chosen from the driver's renderer when not given";
  for (const char* name : {"low", "medium", "high"}) {
    o = app::ParseOptions({"run", "--render", "--quality", name}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->quality);
    EXPECT_STREQ(engine::QualityName(*o->quality), name);
  }
  // Names are case-sensitive, and an empty value is an error, not the same as leaving the flag
  // out.
  for (const char* bad : {"ultra", "LOW", ""}) {
    EXPECT_FALSE(app::ParseOptions({"play", "--quality", bad}, error));
    EXPECT_EQ(error, "--quality " + std::string(bad) + ": expected low, medium or high");
  }
  EXPECT_NE(app::HelpText().find("--quality low|medium|high"), std::string::npos);
}

}  // namespace
