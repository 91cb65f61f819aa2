/*
 * Reads files and turns their text into JSON values, reporting a failed read or parse as an empty
 * optional with a line in `error`.
 */
#include "engine/content/JsonText.h"

#include <fstream>
#include <sstream>

namespace engine {

int JsonNesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& name, std::string& error) {
  // Checked on the raw text, so a value nested too deeply is never built; 64 levels pass, 65 fail.
  if (JsonNesting(text) > kMaxJsonDepth) {
    error = name + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // parse errors and numbers out of range alike
    error = name + ": malformed JSON: " + e.what();
    return std::nullopt;
  }
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  if (in) buffer << in.rdbuf();
  if (!in || in.bad()) {
    error = path + ": cannot read the file";
    return std::nullopt;
  }
  return buffer.str();
}

}  // namespace engine
