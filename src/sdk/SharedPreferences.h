#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk {

// The app's shared preferences as the consent SDK keeps them: a JSON object of
// texts and integers in one file of the data folder (shared_prefs.json), apart
// from the game's settings, so erasing those leaves the consent record in place.
// Every write replaces the file whole through a temporary file and a rename, so
// a crash mid-write leaves either the old file or the new one. A missing or
// unreadable file reads as empty.
class SharedPreferences {
 public:
  static constexpr const char* kFileName = "shared_prefs.json";

  explicit SharedPreferences(std::filesystem::path file);

  std::optional<std::string> GetString(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue) const;
  // Each write goes to the file at once; false when it could not be written
  // (the value is kept in memory all the same).
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int value);

  const std::filesystem::path& file() const { return file_; }

 private:
  bool Save() const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace sdk
