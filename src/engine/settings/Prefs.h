#pragma once
#include <string>

namespace engine {

// The stored settings of the running world, as game code reads and writes
// them. Without a store (a bare test world) reads give the default and writes
// are dropped.
class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteAll();
};

}  // namespace engine
