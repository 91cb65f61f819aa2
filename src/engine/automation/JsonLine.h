#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// One JSON value as one line of text, ending in "\n": compact, keys in their order,
// texts escaped (invalid UTF-8 replaced), and every double written as the shortest
// text that reads back as the same double and still reads as a double (2.0 stays
// "2.0"); a value without a JSON form (nan, inf) is written as null.
std::string JsonLine(const nlohmann::ordered_json& value);

// The same, appended to `out` without the "\n", piece by piece for writers that keep their
// line in a buffer from one line to the next: once it has grown, writing allocates nothing
// (a text with bytes beyond ASCII goes through the JSON library, which checks its UTF-8).
void AppendJson(std::string& out, const nlohmann::ordered_json& value);
void AppendJsonText(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, uint64_t value);

}  // namespace engine
