#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// One JSON value as one line of text, ending in "\n": compact, keys in their order,
// texts escaped (invalid UTF-8 replaced), and every double written as the shortest
// text that reads back as the same double and still reads as a double (2.0 stays
// "2.0"); a value without a JSON form (nan, inf) is written as null.
std::string JsonLine(const nlohmann::ordered_json& value);

}  // namespace engine
