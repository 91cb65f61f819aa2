#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
// Only a file SQLite reports as damaged (corrupt, not a database, not our table) is moved
// aside (settings.sqlite.damaged-N), and what can still be read from it goes into a fresh
// one. Any other trouble (a full disk, an I/O error, a read-only folder, a lock) keeps the
// file untouched: the game plays from what it holds, says so in one line, and stores every
// unsaved change at the next write the disk allows. Each write is read back, so a file that
// goes wrong while playing is noticed and rebuilt from what the game holds.
class SettingsStore {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // Opens or creates DIR/settings.sqlite (creating DIR if needed). Never throws.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir, LogFn log);
  // Same behaviour with nothing on disk, for tests and tools.
  static std::unique_ptr<SettingsStore> OpenInMemory(LogFn log = nullptr);
  // SQLite's own verdict on a settings file ("ok" when it is sound); what a test checks after
  // killing the game. A journal the killed process left is rolled back first, as the game's
  // next start would (a read-only look cannot read past it), and nothing else is changed.
  static std::string IntegrityCheck(const std::filesystem::path& file);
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
  // Stores every unsaved change; one log line when storing starts to fail.
  void Store(const std::string& what);
  bool Flush();
  // Opens the file again after a failure; true once it can be written.
  bool Reopen();
  // The file gave back something else than was written: move it aside and write everything afresh.
  void Rebuild();
  void Log(const std::string& line) const;

  LogFn log_;
  std::filesystem::path file_;  // empty for a memory database
  std::unique_ptr<Db> db_;      // null while the file cannot be written
  std::map<std::string, SettingValue> values_;
  std::set<std::string> unsaved_;  // changed this session and not yet on the disk
  bool eraseUnsaved_ = false;      // an erase of everything not yet on the disk
  bool failing_ = false;           // the failure has been logged
  std::string lastError_;
};

}  // namespace engine
