#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A problem in a content file. `lines` holds one self-contained message per
// problem, e.g. "content/Levels/Level_7.json: object Car_3, field Point: expected an integer".
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<std::string> problems)
      : std::runtime_error(Join(problems)), lines(std::move(problems)) {}
  explicit ContentError(const std::string& problem) : ContentError(std::vector<std::string>{problem}) {}
  std::vector<std::string> lines;

 private:
  static std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : "\n") + s;
    return out;
  }
};

// A value in a content file that does not fit the field it is bound to.
class BindError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
