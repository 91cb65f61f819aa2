#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file we write by far, shallow enough that every walk over the
// parsed value (ours are recursive) stays far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

// How deeply arrays and objects nest in `text`, counting only brackets outside strings.
int JsonNesting(std::string_view text);

// Parses an outside file's text. Every failure (malformed text, a number beyond the double
// range, nesting deeper than kMaxJsonDepth) gives nullopt and one line in `error`, starting
// with `name`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& name, std::string& error);

// Reads a whole file; nullopt with "NAME: cannot read the file" in `error`.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);

}  // namespace engine
