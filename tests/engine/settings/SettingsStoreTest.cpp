/*
 * Exercises the settings store on real files: values and types, survival of a kill, recovery from
 * damaged files, and writes the disk refuses. Helpers build a broken file, several by letting the
 * store write a sound one and then patching its bytes or schema. The tests open the store on it
 * and compare the values, the log lines and the files left in the folder. A store is closed before
 * its file is patched by hand, except where trouble during play is the point. Two tests fork,
 * because a kill or a change of user must not hit the test runner.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which the damage test relies on when
// there is no -wal file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed by the end of this statement. Earlier
  // contents are replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory per test; every log line the store writes is kept.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the six X at the end and writes the real name over them, so pattern is the
    // finished path afterwards.
    std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The log callback holds on to the fixture, so a store opened here must not outlive the test.
  std::unique_ptr<SettingsStore> Open(const fs::path& where) {
    return SettingsStore::Open(where, [this](const std::string& line) { logs.push_back(line); });
  }
  std::unique_ptr<SettingsStore> Open() { return Open(dir); }

  fs::path dir;
  // Collects lines from every store opened through the fixture; a test that loops over cases has
  // to clear it itself.
  std::vector<std::string> logs;
};

SettingValue Int(long long i) {
  return {false, i, ""};
}
SettingValue Text(std::string s) {
  return {true, 0, std::move(s)};
}

TEST_F(SettingsStoreTest, GetSetDefaultsAndTypesHoldInMemoryAndAfterReopening) {
  const char trickyBytes[] = "it's \"quoted\"; DROP TABLE prefs;--\0after a zero byte \xC3\xA9";
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // Subtracting one drops the terminator.
  const std::string tricky(trickyBytes, sizeof trickyBytes - 1);
  struct Case {
    const char* name;
    std::vector<SettingValue> writes;  // to key "k", in order
    bool present;
    int asInt;             // GetInt("k", -7)
    std::string asString;  // GetString("k", "none")
  };
  const Case cases[] = {
      {"missing", {}, false, -7, "none"},
      {"int", {Int(42)}, true, 42, "none"},
      {"zero is not missing", {Int(0)}, true, 0, "none"},
      {"int min", {Int(INT_MIN)}, true, INT_MIN, "none"},
      {"int max", {Int(INT_MAX)}, true, INT_MAX, "none"},
      {"text", {Text("hello")}, true, -7, "hello"},
      {"empty text is not missing", {Text("")}, true, -7, ""},
      {"tricky text", {Text(tricky)}, true, -7, tricky},
      {"overwritten int", {Int(1), Int(2)}, true, 2, "none"},
      {"text then int", {Text("a"), Int(5)}, true, 5, "none"},
      {"int then text", {Int(5), Text("b")}, true, -7, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading with the wrong type gives the caller's default: after Int(42) GetString returns
    // "none", and after Text("hello") GetInt returns -7. HasKey is what separates a stored 0 or
    // empty text from a missing key.
    auto check = [&](const SettingsStore& s) {
      EXPECT_EQ(s.HasKey("k"), c.present);
      EXPECT_EQ(s.GetInt("k", -7), c.asInt);
      EXPECT_EQ(s.GetString("k", "none"), c.asString);
      EXPECT_EQ(s.All().size(), c.present ? 1u : 0u);
    };
    auto write = [&](SettingsStore& s) {
      for (const SettingValue& w : c.writes) {
        if (w.isText)
          s.SetString("k", w.s);
        else
          s.SetInt("k", static_cast<int>(w.i));
      }
    };
    auto memory = SettingsStore::OpenInMemory();
    write(*memory);
    check(*memory);

    // Each case has its own folder, so no key carries over. The folder is not created here; Open
    // has to do that.
    const fs::path where = dir / c.name;
    auto store = Open(where);
    write(*store);
    check(*store);
    // Closed first, so the next check reads what reached the disk and not what this store holds in
    // memory.
    store.reset();
    check(*Open(where));
  }
  EXPECT_TRUE(logs.empty());
}

TEST_F(SettingsStoreTest, AllListsEveryKeySortedWithItsType) {
  auto store = Open();
  store->SetInt("b", 2);
  store->SetString("a", "x");
  store->SetInt("c", -3);
  // The second list comes from another store opened while the first is still open, so the writes
  // must already be visible in the file.
  for (const auto& all : {store->All(), Open()->All()}) {
    ASSERT_EQ(all.size(), 3u);
    auto it = all.begin();
    EXPECT_EQ(it->first, "a");
    EXPECT_TRUE(it->second.isText);
    EXPECT_EQ(it->second.s, "x");
    ++it;
    EXPECT_EQ(it->first, "b");
    EXPECT_FALSE(it->second.isText);
    EXPECT_EQ(it->second.i, 2);
    ++it;
    EXPECT_EQ(it->first, "c");
    EXPECT_EQ(it->second.i, -3);
  }
}

TEST_F(SettingsStoreTest, DeleteAllErasesFromDiskAndLaterWritesStillStick) {
  auto store = Open();
  store->SetInt("level", 7);
  store->SetString("name", "x");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_TRUE(store->All().empty());
  // Writing after the erase, then reopening, shows that the old keys stay gone and the store is
  // still usable.
  store->SetInt("after", 1);
  store.reset();

  store = Open();
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(SettingsStoreTest, WritesSurviveAProcessKilledRightAfterThem) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No test macros here: the child only writes and dies without closing anything.
    auto store = SettingsStore::Open(dir, nullptr);
    store->SetInt("coins", 10);
    store->SetString("skin", "red");
    store->SetInt("coins", 250);
    // SIGKILL cannot be caught, so no destructor runs and nothing is flushed. The _exit below
    // matters only if raise fails, and keeps the child out of the test runner.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  // Waiting also ensures that the child is gone, and its locks with it, before the file is opened
  // again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = Open();
  // The later of the two writes to the key must win, even though it was the last thing the child
  // did.
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetString("skin"), "red");
  EXPECT_TRUE(logs.empty());  // a log left by the kill is recovered, not taken for damage
  EXPECT_FALSE(fs::exists(dir / "settings.sqlite.damaged-1"));
}

// A valid settings file with enough keys to span several pages.
void MakeValidFile(const fs::path& where) {
  // Closed on return, so callers can patch the file. The values alone come to 300 * 64 = 19200
  // bytes, more than four pages of 4096.
  auto store = SettingsStore::Open(where, nullptr);
  for (int i = 0; i < 300; ++i)
    store->SetString("key" + std::to_string(i), std::string(64, static_cast<char>('a' + i % 26)));
}

void MakeGarbage(const fs::path& where) {
  std::string bytes;
  // Two hundred lines of 30 bytes give 6000, well past the size of a database header, so the file
  // fails for its content and not for being short.
  for (int i = 0; i < 200; ++i) bytes += "this is not a database at all\n";
  WriteBytes(where / "settings.sqlite", bytes);
}

void MakeGarbageWithLogs(const fs::path& where) {
  MakeGarbage(where);
  WriteBytes(where / "settings.sqlite-wal", "stale log");
  WriteBytes(where / "settings.sqlite-shm", "stale index");
}

void MakeTruncated(const fs::path& where) {
  // Halving a sound file leaves its header readable while pages it refers to are missing.
  MakeValidFile(where);
  const fs::path file = where / "settings.sqlite";
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Every row still reads; only the integrity check sees the broken key index.
void MakeBrokenIndex(const fs::path& where) {
  MakeValidFile(where);
  const fs::path file = where / "settings.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_stmt* query = nullptr;
  // SQLite creates this index itself for the table's key; its root page tells where in the file to
  // strike.
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &query,
                     nullptr);
  const int rootPage = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
  sqlite3_finalize(query);
  sqlite3_close(db);
  // Pages count from 1, and page 1 holds the header and the schema. Overwriting that would be a
  // different kind of damage, and 0 means the index was not found.
  ASSERT_GT(rootPage, 1);
  constexpr int kPageSize = 4096;  // SQLite's default
  // Opening for both reading and writing keeps the rest of the file; writing alone would empty it.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  // Page n starts at (n - 1) * 4096, so page 3 begins at byte 8192.
  out.seekp(static_cast<std::streamoff>(rootPage - 1) * kPageSize);
  out << std::string(kPageSize, '\xA5');
}

// A sound file whose header names a schema format SQLite does not know.
void MakeUnknownFormat(const fs::path& where) {
  MakeValidFile(where);
  { auto checkpointed = SettingsStore::Open(where, nullptr); }
  std::fstream out(where / "settings.sqlite", std::ios::binary | std::ios::in | std::ios::out);
  // Four bytes from offset 44 hold the schema format number. The letters written here read as a
  // number far above 4, the highest SQLite knows.
  out.seekp(44);
  out << "form";
}

// A sound file whose header asks for a writer of a later format: SQLite opens it read-only.
void MakeReadOnlyFormat(const fs::path& where) {
  MakeValidFile(where);
  { auto checkpointed = SettingsStore::Open(where, nullptr); }
  std::fstream out(where / "settings.sqlite", std::ios::binary | std::ios::in | std::ios::out);
  // Byte 18 is the version needed for writing and byte 19 the one for reading. Only the first is
  // raised, so the settings can still be read and carried over.
  out.seekp(18);
  out.put('\xC1');
}

void MakeWrongSchema(const fs::path& where) {
  sqlite3* db = nullptr;
  // The database is sound and has a table called prefs, but with other columns. The folder must
  // exist already, as SQLite does not create one.
  sqlite3_open((where / "settings.sqlite").string().c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, value TEXT); INSERT INTO prefs VALUES('a', 'b');", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideOnceAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path&);
    int alreadyTaken;  // settings.sqlite.damaged-1 .. -N exist from earlier runs
    bool withLogs;     // -wal and -shm files lie beside the damaged one
    size_t kept;       // settings still readable from it, carried into the fresh file
  };
  const Case cases[] = {
      {"garbage", MakeGarbage, 0, false, 0},
      {"garbage with -wal and -shm, damaged-1 taken", MakeGarbageWithLogs, 1, true, 0},
      {"truncated", MakeTruncated, 0, false, 0},
      {"truncated, damaged-1 and -2 taken", MakeTruncated, 2, false, 0},
      {"broken key index", MakeBrokenIndex, 0, false, 300},
      {"wrong schema", MakeWrongSchema, 0, false, 0},
      {"unknown format", MakeUnknownFormat, 0, false, 0},
      {"format only readable here", MakeReadOnlyFormat, 0, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below expect exactly one line per case.
    logs.clear();
    const fs::path where = dir / c.name;
    // Some of the helpers write straight into the folder without opening a store, so it has to be
    // there first.
    fs::create_directories(where);
    c.damage(where);
    // Copies from earlier runs carry their own text, so overwriting one would show.
    for (int n = 1; n <= c.alreadyTaken; ++n)
      WriteBytes(where / ("settings.sqlite.damaged-" + std::to_string(n)), "earlier " + std::to_string(n));
    // Read before Open, which moves the file away.
    const std::string damagedBytes = ReadBytes(where / "settings.sqlite");
    const std::string walBytes = ReadBytes(where / "settings.sqlite-wal");

    auto store = Open(where);
    // The next free number is used: with 1 and 2 taken the file becomes settings.sqlite.damaged-3.
    const std::string moved = "settings.sqlite.damaged-" + std::to_string(c.alreadyTaken + 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("moved to " + moved + " and started fresh"), std::string::npos) << logs[0];
    EXPECT_EQ(ReadBytes(where / moved), damagedBytes);
    // The side files move along with the database and keep their endings, as in
    // settings.sqlite.damaged-2-wal. Left in place, they would lie beside a fresh database they do
    // not belong to.
    EXPECT_EQ(fs::exists(where / (moved + "-wal")), c.withLogs);
    EXPECT_EQ(fs::exists(where / (moved + "-shm")), c.withLogs);  // its bytes are an index SQLite rebuilds
    if (c.withLogs) {
      EXPECT_EQ(ReadBytes(where / (moved + "-wal")), walBytes);
    }
    for (int n = 1; n <= c.alreadyTaken; ++n)
      EXPECT_EQ(ReadBytes(where / ("settings.sqlite.damaged-" + std::to_string(n))), "earlier " + std::to_string(n));

    EXPECT_EQ(store->All().size(), c.kept);
    if (c.kept) {
      // The remainder of 299 by 26 is 13, so the value is 64 times the letter n.
      EXPECT_EQ(store->GetString("key299"), std::string(64, static_cast<char>('a' + 299 % 26)));
    }
    store->SetInt("after", 3);
    store.reset();
    auto reopened = Open(where);
    EXPECT_EQ(reopened->GetInt("after"), 3);
    // The new key comes on top of what was carried over: 301 settings, or 1 when nothing could be
    // read.
    EXPECT_EQ(reopened->All().size(), c.kept + 1);
    // Still one line, so the fresh file was not taken for damaged when it was opened again.
    EXPECT_EQ(logs.size(), 1u);
  }
}

TEST_F(SettingsStoreTest, ObserversSeeEachWriteAfterItIsStored) {
  auto store = Open();
  std::vector<std::string> seen;
  store->onWrite = [&](const std::string& key, const SettingValue& value) {
    seen.push_back(key + "=" + (value.isText ? value.s : std::to_string(value.i)));
    // Asked from inside the callback, so a notice sent before the value is in the store would fail
    // here.
    EXPECT_TRUE(store->HasKey(key));
  };
  store->onEraseAll = [&] {
    seen.push_back("erase");
    EXPECT_TRUE(store->All().empty());
  };
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->DeleteAll();
  store->SetInt("a", 3);
  // One list records both callbacks, which also fixes their order: the erase falls between the
  // writes around it.
  EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=two", "erase", "a=3"}));
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedOnceAndTheGameKeepsTheValue) {
  auto store = Open();
  int writes = 0;
  store->onWrite = [&](const std::string&, const SettingValue&) { ++writes; };

  // Another connection holding the write lock makes our write fail as a full disk would.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "settings.sqlite").string().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, not at the first write, so the store's next write is
  // refused.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("coins", 5);
  // The value is served for the session although the file does not have it, and no observer has
  // been told of it yet.
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(writes, 0);
  // Gives the lock back; without this the next write would be refused too.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store->SetInt("gems", 2);
  // Observers hear of a write once it is stored, so this one write brings two notices, for coins
  // and for gems.
  EXPECT_EQ(writes, 2);  // the refused one is stored with the next
  EXPECT_EQ(logs.size(), 1u);
  store.reset();
  // A new store reads from the file, which proves that coins got there although its own write had
  // failed.
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("gems"), 2);
  EXPECT_EQ(reopened->GetInt("coins"), 5);
}

// The key index of prefs swapped for another table's: every page is sound, so quick_check
// passes, but lookups by key land on the wrong rows.
void MakeMisdirectedIndex(const fs::path& where) {
  {
    auto store = SettingsStore::Open(where, nullptr);
    // Forty numbered keys and Level make the 41 settings the test looks for in the log.
    for (int i = 0; i < 40; ++i) store->SetInt("k" + std::to_string(i), i);
    store->SetInt("Level", 7);
  }
  sqlite3* db = nullptr;
  sqlite3_open((where / "settings.sqlite").string().c_str(), &db);
  // The decoy has a text key as well, so its automatic index has the same form as that of prefs
  // and can stand in for it.
  sqlite3_exec(db,
               "CREATE TABLE decoy(key TEXT PRIMARY KEY, v INTEGER);"
               "INSERT INTO decoy VALUES('Level', 1), ('k1', 2), ('zz', 3);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  sqlite3_open((where / "settings.sqlite").string().c_str(), &db);
  // With writable_schema on, sqlite_master can be updated like a table. The sum of both root pages
  // minus a row's own gives the other one: with 7 for the decoy and 3 for prefs, prefs gets 7 + 3
  // - 3 = 7 and the decoy 7 + 3 - 7 = 3.
  sqlite3_exec(db,
               "PRAGMA writable_schema=ON;"
               "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = "
               "'sqlite_autoindex_decoy_1') + (SELECT rootpage FROM sqlite_master WHERE name = "
               "'sqlite_autoindex_prefs_1') - rootpage WHERE name IN ('sqlite_autoindex_prefs_1', "
               "'sqlite_autoindex_decoy_1');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string Check(const fs::path& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, pragma, -1, &query, nullptr);
  std::string first =
      sqlite3_step(query) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) : "";
  sqlite3_finalize(query);
  sqlite3_close(db);
  return first;
}

TEST_F(SettingsStoreTest, AnIndexThatMisdirectsWritesIsCaughtAtOpenAndNoValueIsLost) {
  MakeMisdirectedIndex(dir);
  // These two lines prove the setup: quick_check does not compare an index with its table, while
  // integrity_check does. A file that failed both would not test the harder case.
  ASSERT_EQ(Check(dir / "settings.sqlite", "PRAGMA quick_check"), "ok");
  ASSERT_NE(Check(dir / "settings.sqlite", "PRAGMA integrity_check"), "ok");

  auto store = Open();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("moved to settings.sqlite.damaged-1 and started fresh, keeping the 41 settings"),
            std::string::npos)
      << logs[0];
  // The swapped index leads to other rows, so 7 shows that the values were not fetched through it.
  EXPECT_EQ(store->GetInt("Level"), 7);
  store->SetInt("Level", 8);
  store.reset();
  EXPECT_EQ(Open()->GetInt("Level"), 8);
  EXPECT_EQ(Open()->GetInt("k39"), 39);
  // The replacement file must pass the full check, not merely hold the right values.
  EXPECT_EQ(Check(dir / "settings.sqlite", "PRAGMA integrity_check"), "ok");
}

TEST_F(SettingsStoreTest, AFileThatGoesWrongWhilePlayingIsRebuiltFromWhatTheGameHolds) {
  auto store = Open();
  // The store stays open from here on, so it already holds these values when the file changes
  // beneath it.
  for (int i = 0; i < 40; ++i) store->SetInt("k" + std::to_string(i), i);
  store->SetInt("Level", 7);
  // Another program swaps the key index under the open store.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "settings.sqlite").string().c_str(), &other), SQLITE_OK);
  // The same exchange of root pages as in MakeMisdirectedIndex, but done through a second
  // connection during play.
  sqlite3_exec(other,
               "CREATE TABLE decoy(key TEXT PRIMARY KEY, v INTEGER);"
               "INSERT INTO decoy VALUES('Level', 1), ('k1', 2), ('zz', 3);"
               "PRAGMA writable_schema=ON;"
               "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = "
               "'sqlite_autoindex_decoy_1') + (SELECT rootpage FROM sqlite_master WHERE name = "
               "'sqlite_autoindex_prefs_1') - rootpage WHERE name IN ('sqlite_autoindex_prefs_1', "
               "'sqlite_autoindex_decoy_1');",
               nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The damage shows up at a write, not at Open, so the store has to rebuild the file from its own
  // values while in use.
  store->SetInt("Level", 8);
  store->SetInt("coins", 90);
  EXPECT_EQ(store->GetInt("Level"), 8);
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs[0].find("went wrong while playing"), std::string::npos) << logs[0];
  EXPECT_TRUE(fs::exists(dir / "settings.sqlite.damaged-1"));
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Level"), 8);
  EXPECT_EQ(reopened->GetInt("coins"), 90);
  EXPECT_EQ(reopened->GetInt("k39"), 39);
  // Forty numbered keys, Level and coins; a smaller count would mean that the rebuild lost some.
  EXPECT_EQ(reopened->All().size(), 42u);
  EXPECT_EQ(Check(dir / "settings.sqlite", "PRAGMA integrity_check"), "ok");
}

// Runs `body` in a child process as an unprivileged user (root ignores file modes) and gives
// back what it printed into the pipe.
std::string AsUnprivileged(const std::function<std::string()>& body) {
  // The first end is for reading, the second for writing. After the fork each process closes the
  // end it does not use.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group is changed first, because a process that has given up root may no longer change
    // it.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string out;
    // An exception must not leave the child's branch, or the child would carry on as a second test
    // runner. Its text goes to the parent instead.
    try {
      out = body();
    } catch (const std::exception& e) {
      out = std::string("child threw: ") + e.what();
    }
    if (write(fds[1], out.data(), out.size()) < 0) _exit(4);
    // _exit skips the exit handlers and static destructors the child has copied from the test
    // runner.
    _exit(0);
  }
  // Without this the parent itself would keep the pipe open for writing, and the read loop below
  // would never see its end.
  close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waits after the pipe is drained, since a child with more output than the pipe holds would
  // otherwise block for good.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed: " + std::to_string(status);
}

TEST_F(SettingsStoreTest, TroubleThatIsNotDamageKeepsTheFileAndStoresOnceTheDiskAllows) {
  // Each case gives a way to cause the trouble and a way to end it. The expected text shows what
  // can still be read: "20 777" are the stored values, while "0 50" are the defaults, because the
  // file itself could not be read.
  struct Case {
    const char* name;
    void (*before)(const fs::path& folder);  // as the owner, before the run
    void (*during)(const fs::path& folder);  // in the run, once the store is open
    std::string seen;                        // Level and coins the run plays with
  };
  const Case cases[] = {
      {"read-only folder", [](const fs::path& f) { fs::permissions(f, fs::perms(0555)); },
       [](const fs::path& f) { fs::permissions(f, fs::perms(0755)); }, "20 777"},
      {"read-only folder and file",
       [](const fs::path& f) {
         fs::permissions(f / "settings.sqlite", fs::perms(0444));
         fs::permissions(f, fs::perms(0555));
       },
       [](const fs::path& f) {
         fs::permissions(f, fs::perms(0755));
         fs::permissions(f / "settings.sqlite", fs::perms(0644));
       },
       "20 777"},
      {"unreadable file", [](const fs::path& f) { fs::permissions(f / "settings.sqlite", fs::perms(0)); },
       [](const fs::path& f) { fs::permissions(f / "settings.sqlite", fs::perms(0644)); }, "0 50"},
      {"disk full", [](const fs::path&) {},
       [](const fs::path&) {
         // Lifting the soft limit again is allowed to an ordinary user because the hard limit was
         // left unlimited.
         rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &unlimited);
       },
       "20 777"},
  };
  // mkdtemp makes a folder that only its owner may enter.
  fs::permissions(dir, fs::perms(0755));  // the unprivileged run must reach its folder
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name;
    {
      auto store = Open(folder);
      store->SetInt("Level", 20);
      store->SetInt("coins", 777);
    }
    // The child runs as user 65534 and has to own the folder and files to change their modes.
    // Giving files away normally takes root, so the test stops here without that right.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    for (const auto& entry : fs::directory_iterator(folder)) ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
    const std::string before = ReadBytes(folder / "settings.sqlite");
    const std::string out = AsUnprivileged([&] {
      c.before(folder);
      if (std::string(c.name) == "disk full") {
        // Going over the file size limit raises a signal that ends the process by default.
        // Ignored, it turns into a failed write, which is how a full disk looks to the store.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
      }
      // The child works on its own copy of memory, so lines added to the fixture's logs would not
      // reach the parent. They travel back in the returned text.
      std::vector<std::string> lines;
      auto store = SettingsStore::Open(folder, [&](const std::string& line) { lines.push_back(line); });
      std::string result = std::to_string(store->GetInt("Level")) + " " + std::to_string(store->GetInt("coins", 50));
      // From here the value exists in memory alone, until the next write succeeds.
      store->SetInt("Level", 21);  // refused by the disk, kept for the session
      c.during(folder);
      store->SetInt("coins", 800);  // the disk allows again: both are stored
      // The result reads like "20 777 | 2 | settings: cannot write settings.sqlite", which the
      // parent takes apart below.
      result += " | " + std::to_string(lines.size()) + " | " + (lines.empty() ? "" : lines[0]);
      return result;
    });
    EXPECT_EQ(out.substr(0, out.find(" |")), c.seen) << out;
    // Exactly two lines are expected over the whole run, the first of them about the refused
    // write.
    EXPECT_NE(out.find(" | 2 | settings: cannot write settings.sqlite"), std::string::npos) << out;
    // A file that cannot be reached for now is not damaged; moving it aside would cost the player
    // the stored settings.
    EXPECT_FALSE(fs::exists(folder / "settings.sqlite.damaged-1"));
    auto after = Open(folder);
    // Level was set while the disk refused, so 21 shows that the later write of coins brought it
    // along.
    EXPECT_EQ(after->GetInt("Level"), 21);
    EXPECT_EQ(after->GetInt("coins"), 800);
    EXPECT_EQ(Check(folder / "settings.sqlite", "PRAGMA integrity_check"), "ok");
    (void)before;
  }
}

}  // namespace
}  // namespace engine
