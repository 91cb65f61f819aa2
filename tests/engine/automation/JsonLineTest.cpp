/*
 * Checks the text that engine::JsonLine makes of a JSON value. One test fixes the exact line,
 * newline included, and parses it back to compare values and number types. The other holds its
 * string escaping against the JSON library's own dump.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/automation/JsonLine.h"

namespace {

using nlohmann::ordered_json;

TEST(JsonLine, OneCompactLineWhoseNumbersReadBackWithTheirTypeAndValue) {
  // Widened from float, this is 0.001500000013038516 rather than 0.0015, so the line needs all
  // those digits to read back equal.
  const double micros = static_cast<double>(1500.f / 1000000.f);
  const ordered_json record{
      {"type", "event"},
      {"params", ordered_json::array({ordered_json::array({"value", micros}), ordered_json::array({"whole", 2.0}),
                                      ordered_json::array({"count", 3}), ordered_json::array({"text", "a\"b\\c\n"})})},
      {"nothing", std::numeric_limits<double>::quiet_NaN()}};
  const std::string line = engine::JsonLine(record);
  EXPECT_EQ(line,
            "{\"type\":\"event\",\"params\":[[\"value\",0.001500000013038516],[\"whole\",2.0],[\"count\",3],"
            "[\"text\",\"a\\\"b\\\\c\\n\"]],\"nothing\":null}\n");
  const auto back = ordered_json::parse(line);
  EXPECT_EQ(back["params"][0][1].get<double>(), micros);
  EXPECT_TRUE(back["params"][1][1].is_number_float());
  EXPECT_TRUE(back["params"][2][1].is_number_integer());
  EXPECT_EQ(back["params"][3][1], "a\"b\\c\n");
}

// Texts are escaped by our own code (so a line can be written without allocating): exactly as
// the JSON library writes them, which the trace's lines use.
TEST(JsonLine, TextsAreEscapedAsTheJsonLibraryEscapesThem) {
  // The explicit length 12 keeps the embedded null and the "end" after it, where a plain literal
  // would stop.
  const std::string kTexts[] = {
      "plain",           "a\"b\\c/d", std::string("\n\r\b\f\t\x01\x1f\x7f\0end", 12), "caf\xc3\xa9 \xe2\x98\x95",
      "\xff\xfe broken", ""};
  for (const std::string& text : kTexts) {
    // The replace handler matters for the broken UTF-8 text: the library's default is to throw.
    const ordered_json value = text;
    EXPECT_EQ(engine::JsonLine(value), value.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n")
        << text;
  }
}

}  // namespace
