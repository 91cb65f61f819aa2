#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
// Browser files live in memory until copied to the page's IndexedDB (the page's
// script does it, one copy at a time): after every write, so a reload or a closed tab keeps it.
void PersistToBrowserStorage() {
  EM_ASM(if (Module.persistStorage) Module.persistStorage(););
}
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
void PersistToBrowserStorage() {}
#endif

constexpr const char* kFileName = "settings.sqlite";
// Long enough to ride out a tool's short write, short enough not to stall the game.
constexpr int kBusyTimeoutMs = 100;

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct ConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Troubles that say nothing about the file itself: moving it aside would throw good settings away.
bool IsPassingTrouble(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// Column text with its length, so texts holding a zero byte come back whole.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// The -wal and -shm files that lie beside settings.sqlite before we touch it.
struct Companions {
  bool wal = false;
  bool shm = false;
};

Companions FindCompanions(const fs::path& file) {
  return {Exists(WithSuffix(file, "-wal")), Exists(WithSuffix(file, "-shm"))};
}

// Moves settings.sqlite and the companions it had to the first free
// settings.sqlite.damaged-N; gives the new name, or "" with `error` set.
std::string MoveAside(const fs::path& file, Companions had, std::string& error) {
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".damaged-" + std::to_string(n));
    if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm"))) break;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  for (const auto& [suffix, existed] : {std::pair{"-wal", had.wal}, std::pair{"-shm", had.shm}}) {
    const fs::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    if (existed) fs::rename(from, WithSuffix(target, suffix), ec);
    // Empty ones made by our own check are noise; a stale log left beside the
    // fresh database would be replayed into it.
    if (!existed || ec) fs::remove(from, ec);
  }
  return target.filename().string();
}

}  // namespace

struct SettingsStore::Db {
  Connection connection;  // declared first so it closes after the statements are finalized
  Statement upsert;
  Statement eraseAll;
  int errorCode = SQLITE_OK;  // of the last failure
  std::string error;

  // Opens `path` and checks it is a usable settings database; on success fills `values`.
  bool Open(const std::string& path, bool onDisk, std::map<std::string, SettingValue>& values) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.reset(raw);
    if (rc != SQLITE_OK) return Fail();
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the checks pass, closing must not fold a -wal into the file or delete it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Every check comes before anything writes, so a damaged file is moved aside as it was found.
    if (!QuickCheck()) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)"))
      return false;
    // Preparing these also proves an existing table has the columns and key we need.
    if (!Prepare("INSERT INTO prefs(key, is_text, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(key) DO UPDATE SET is_text = excluded.is_text, "
                 "ivalue = excluded.ivalue, svalue = excluded.svalue",
                 upsert))
      return false;
    if (!Prepare("DELETE FROM prefs", eraseAll)) return false;
    std::map<std::string, SettingValue> loaded;
    if (!Load(loaded)) return false;
    // WAL with FULL sync: each write is on the disk when it returns, at about 0.3 ms.
    // The browser's file system has no shared memory for WAL: a rollback journal there.
    if (onDisk && !Exec(kJournalMode)) return false;
    if (!Exec("PRAGMA synchronous=FULL")) return false;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    values = std::move(loaded);
    return true;
  }

  bool Upsert(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* s = upsert.get();
    // SQLITE_STATIC is safe: the bindings are cleared before the strings can go away.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, value.isText ? 1 : 0);
    if (value.isText) {
      sqlite3_bind_null(s, 3);
      sqlite3_bind_text(s, 4, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int64(s, 3, value.i);
      sqlite3_bind_null(s, 4);
    }
    return Run(s);
  }

  bool EraseAll() { return Run(eraseAll.get()); }

 private:
  bool Fail() {
    errorCode = sqlite3_extended_errcode(connection.get());
    error = sqlite3_errmsg(connection.get());
    return false;
  }

  bool Exec(const char* sql) {
    return sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
  }

  bool Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK || Fail();
  }

  bool QuickCheck() {
    Statement check;
    if (!Prepare("PRAGMA quick_check", check)) return false;
    std::string problem;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
      const std::string row = ColumnText(check.get(), 0);
      if (row != "ok" && problem.empty()) problem = row;
    }
    if (rc != SQLITE_DONE) return Fail();
    if (problem.empty()) return true;
    errorCode = SQLITE_CORRUPT;
    error = "quick_check: " + problem;
    return false;
  }

  bool Load(std::map<std::string, SettingValue>& loaded) {
    Statement select;
    if (!Prepare("SELECT key, is_text, ivalue, svalue FROM prefs", select)) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) continue;
      SettingValue value;
      value.isText = sqlite3_column_int(select.get(), 1) != 0;
      if (value.isText)
        value.s = ColumnText(select.get(), 3);
      else
        value.i = sqlite3_column_int64(select.get(), 2);
      loaded[ColumnText(select.get(), 0)] = std::move(value);
    }
    return rc == SQLITE_DONE || Fail();
  }

  bool Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || Fail();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
  }
};

SettingsStore::SettingsStore(LogFn log) : log_(std::move(log)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dir, LogFn log) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(log)));
  const std::string keptNot = "; settings will not be kept this session";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    store->Log("settings: cannot create " + dir.string() + " (" + ec.message() + ")" + keptNot);
    store->UseMemoryDatabase();
    return store;
  }

  const fs::path file = dir / kFileName;
  const Companions had = FindCompanions(file);
  auto db = std::make_unique<Db>();
  if (db->Open(file.string(), true, store->values_)) {
    store->db_ = std::move(db);
    return store;
  }
  const std::string reason = db->error;
  const bool passing = IsPassingTrouble(db->errorCode);
  db.reset();  // closed before its files are moved

  if (passing || !Exists(file)) {
    store->Log(std::string("settings: cannot open ") + kFileName + " (" + reason + ")" + keptNot);
    store->UseMemoryDatabase();
    return store;
  }
  const std::string damaged = std::string("settings: ") + kFileName + " was damaged (" + reason + ")";
  std::string moveError;
  const std::string movedTo = MoveAside(file, had, moveError);
  if (movedTo.empty()) {
    store->Log(damaged + " and could not be moved aside (" + moveError + ")" + keptNot);
    store->UseMemoryDatabase();
    return store;
  }
  db = std::make_unique<Db>();
  if (!db->Open(file.string(), true, store->values_)) {
    store->Log(damaged + "; moved to " + movedTo + " but a fresh one could not be started (" + db->error + ")" +
               keptNot);
    store->UseMemoryDatabase();
    return store;
  }
  store->db_ = std::move(db);
  store->Log(damaged + "; moved to " + movedTo + " and started fresh");
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory(LogFn log) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(log)));
  store->UseMemoryDatabase();
  return store;
}

void SettingsStore::UseMemoryDatabase() {
  values_.clear();
  auto db = std::make_unique<Db>();
  if (db->Open(":memory:", false, values_))
    db_ = std::move(db);
  else
    Log("settings: cannot open a memory database (" + db->error + ")");
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.isText) return defaultValue;
  // Only another tool could have stored a wider number; clamp rather than wrap.
  return static_cast<int>(std::clamp<long long>(it->second.i, INT_MIN, INT_MAX));
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return defaultValue;
  return it->second.s;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::SetInt(const std::string& key, int value) { Write(key, SettingValue{false, value, ""}); }

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, SettingValue{true, 0, value});
}

void SettingsStore::Write(const std::string& key, const SettingValue& value) {
  values_[key] = value;  // kept even if the disk refuses it, so the game goes on
  if (!db_ || !db_->Upsert(key, value)) {
    Log("settings: could not store \"" + key + "\" (" + (db_ ? db_->error : "no database") +
        "); keeping it for this session only");
    return;
  }
  PersistToBrowserStorage();
  if (onWrite) onWrite(key, value);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  if (!db_ || !db_->EraseAll()) {
    Log(std::string("settings: could not erase the stored settings (") + (db_ ? db_->error : "no database") +
        "); they are gone for this session only");
    return;
  }
  PersistToBrowserStorage();
  if (onEraseAll) onEraseAll();
}

std::map<std::string, SettingValue> SettingsStore::All() const { return values_; }

void SettingsStore::Log(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace engine
