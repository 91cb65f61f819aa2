#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// One stored setting: an integer or a text, as it was last written.
struct SettingValue {
  bool isText = false;
  long long i = 0;
  std::string s;
};

// The game's persistent key/value settings, kept in DIR/settings.sqlite.
// Reads come from a mirror loaded at open; every write reaches the disk before
// the call returns, so a killed game keeps everything it was told was stored.
// A damaged file is moved aside (settings.sqlite.damaged-N) and a fresh one
// started; a failing write is logged and the game goes on with the new value.
class SettingsStore {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // Opens or creates DIR/settings.sqlite (creating DIR if needed). Never throws.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir, LogFn log);
  // Same behaviour with nothing on disk, for tests and tools.
  static std::unique_ptr<SettingsStore> OpenInMemory(LogFn log = nullptr);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A text-typed or missing key gives the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  // An integer-typed or missing key gives the default.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteAll();
  // Every key present, sorted by key.
  std::map<std::string, SettingValue> All() const;

  // Observers (the app writes trace records); called after each successful write.
  std::function<void(const std::string& key, const SettingValue&)> onWrite;
  std::function<void()> onEraseAll;

 private:
  struct Db;  // the SQLite connection and its statements, kept out of this header

  explicit SettingsStore(LogFn log);
  // Runs this session on a database in memory: the game keeps working, nothing is kept.
  void UseMemoryDatabase();
  void Write(const std::string& key, const SettingValue& value);
  void Log(const std::string& line) const;

  LogFn log_;
  std::unique_ptr<Db> db_;  // null only if not even a memory database could be opened
  std::map<std::string, SettingValue> values_;
};

}  // namespace engine
