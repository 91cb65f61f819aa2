/*
 * Checks the conversion between numbers and text in both directions through tables of literal
 * cases, without any shared state. ShortestText must write a double so that ParseNumber returns
 * exactly the same value, and the parsers must refuse text that isn't wholly a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"

namespace {

TEST(NumberText, ShortestTextReadsBackAsTheSameDouble) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {0.0625, "0.0625"},                                                 // never 0.062500
      {0.125, "0.125"},                                                   // never 0.125000
      {static_cast<double>(1500.f / 1000000.f), "0.001500000013038516"},  // single precision, widened
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {0.1, "0.1"},
      {20.0, "20"},
      {-2.5, "-2.5"},
      {1e-7, "1e-07"},
  };
  for (const auto& c : kCases) {
    // Compared exactly: 0.1f widened to double is not the double 0.1, and the two need different
    // texts.
    EXPECT_EQ(engine::ShortestText(c.value), c.text);
    EXPECT_EQ(engine::ParseNumber(c.text), c.value) << c.text;
  }
}

TEST(NumberText, ParsesOnlyTheGivenDecimalSeparator) {
  const auto nan = std::numeric_limits<double>::quiet_NaN();  // stands for "not a number"
  const struct {
    const char* text;
    char separator;
    double expected;
  } kCases[] = {
      {"0.05", '.', 0.05},        {"0,05", ',', 0.05}, {"0.05", ',', nan},  {"0,05", '.', nan},
      {"  0.0625 ", '.', 0.0625}, {"+1.5", '.', 1.5},  {"-1,5", ',', -1.5}, {"1e-3", '.', 0.001},
      {"2,5E2", ',', 250.0},      {".5", '.', 0.5},    {"5.", '.', 5.0},    {"1,000.5", '.', nan},
      {"abc", '.', nan},          {"", '.', nan},      {".", '.', nan},     {"1e", '.', nan},
      {"inf", '.', nan},          {"nan", '.', nan},   {"0x10", '.', nan},  {"1e400", '.', nan},
      {"+-1", '.', nan},          {"1 2", '.', nan},   {"1.2.3", '.', nan},
  };
  for (const auto& c : kCases) {
    const auto parsed = engine::ParseNumber(c.text, c.separator);
    // NaN equals nothing, itself included, so the marker has to be tested with isnan; such a text
    // must give an empty result. 1e400 is among them because it lies beyond the range of a double.
    if (std::isnan(c.expected))
      EXPECT_FALSE(parsed) << '"' << c.text << "\" with '" << c.separator << "' gave " << parsed.value_or(0);
    else
      EXPECT_EQ(parsed, c.expected) << '"' << c.text << "\" with '" << c.separator << "'";
  }
}

TEST(NumberText, WholeNumbersKeepTheirSixtyFourBits) {
  EXPECT_EQ(engine::ParseWholeNumber("45"), 45);
  EXPECT_EQ(engine::ParseWholeNumber(" -7 "), -7);
  // 4294967341 is 2^32 + 45, so a value cut to 32 bits would come out as 45.
  EXPECT_EQ(engine::ParseWholeNumber("+4294967341"), 4294967341LL);
  EXPECT_EQ(engine::ParseWholeNumber("9223372036854775807"), std::numeric_limits<int64_t>::max());
  // 9223372036854775808 is one above the largest int64_t and must be refused, not wrapped or
  // clamped.
  for (const char* text : {"", "4.5", "45s", "9223372036854775808", "+-1", "0x2d"})
    EXPECT_FALSE(engine::ParseWholeNumber(text)) << text;
}

}  // namespace
