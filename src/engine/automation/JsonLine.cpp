#include "engine/automation/JsonLine.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

void Append(const nlohmann::ordered_json& value, std::string& out) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        Append(nlohmann::ordered_json(it.key()), out);
        out += ':';
        Append(it.value(), out);
      }
      out += '}';
      break;
    }
    case nlohmann::ordered_json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) out += ',';
        Append(value[i], out);
      }
      out += ']';
      break;
    }
    case nlohmann::ordered_json::value_t::number_float: {
      const double d = value.get<double>();
      if (!std::isfinite(d)) {
        out += "null";
        break;
      }
      const std::string text = ShortestText(d);
      out += text;
      if (text.find_first_of(".e") == std::string::npos) out += ".0";  // reads back as a double
      break;
    }
    default:
      out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
}

}  // namespace

std::string JsonLine(const nlohmann::ordered_json& value) {
  std::string out;
  Append(value, out);
  out += '\n';
  return out;
}

}  // namespace engine
