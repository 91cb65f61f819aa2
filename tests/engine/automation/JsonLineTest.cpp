#include <gtest/gtest.h>

#include <limits>

#include "engine/automation/JsonLine.h"

namespace {

using nlohmann::ordered_json;

TEST(JsonLine, OneCompactLineWhoseNumbersReadBackWithTheirTypeAndValue) {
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

}  // namespace
