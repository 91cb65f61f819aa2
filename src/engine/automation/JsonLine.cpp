/*
 * Writes a JSON value by walking it recursively and appending each piece to the caller's string,
 * which is never cleared here. AppendJson picks the writer by the value's stored type and calls
 * itself for members and elements, so the call depth follows the nesting. JsonLine wraps this for
 * callers who want a fresh string with a line end.
 */
#include "engine/automation/JsonLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"

namespace engine {

void AppendJsonText(std::string& out, std::string_view text) {
  // The scan runs before anything is appended, so handing the whole text to the library leaves no
  // half-written copy in `out`. The library adds the quotes itself on this path.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += nlohmann::ordered_json(std::string(text))
                 .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      return;
    }
  // The library's escapes, so both ways write the same bytes.
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xf];
          out += kHex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  const std::string text = ShortestText(value);
  out += text;
  // A text of "2" becomes "2.0", while "0.5" or "1e+20" already reads as a double and is left
  // alone.
  if (text.find_first_of(".e") == std::string::npos) out += ".0";  // reads back as a double
}

void AppendJsonNumber(std::string& out, uint64_t value) {
  // The largest uint64_t has 20 digits, so to_chars always has room and its error code needs no
  // check.
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendJson(std::string& out, const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendJsonText(out, it.key());
        out += ':';
        AppendJson(out, it.value());
      }
      out += '}';
      break;
    }
    case nlohmann::ordered_json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) out += ',';
        AppendJson(out, value[i]);
      }
      out += ']';
      break;
    }
    case nlohmann::ordered_json::value_t::string:
      AppendJsonText(out, value.get_ref<const std::string&>());
      break;
    case nlohmann::ordered_json::value_t::number_float:
      AppendJsonNumber(out, value.get<double>());
      break;
    // Kept apart from signed integers: values above the int64_t maximum would not survive a
    // get<int64_t>().
    case nlohmann::ordered_json::value_t::number_unsigned:
      AppendJsonNumber(out, value.get<uint64_t>());
      break;
    case nlohmann::ordered_json::value_t::number_integer: {
      // The longest case, the int64_t minimum, takes 20 characters with its sign.
      char digits[24];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, value.get<int64_t>()).ptr);
      break;
    }
    case nlohmann::ordered_json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case nlohmann::ordered_json::value_t::null:
      out += "null";
      break;
    // Binary and discarded values end up here.
    default:  // what has no JSON text of its own
      out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
}

std::string JsonLine(const nlohmann::ordered_json& value) {
  std::string out;
  AppendJson(out, value);
  out += '\n';
  return out;
}

}  // namespace engine
