/*
 * Keeps the preferences in memory as one JSON object, read from the file at construction and
 * written back whole on each set. The getters look at memory alone, so a change made to the file
 * by something else later is not seen, and the next Save overwrites it.
 */
#include "sdk/SharedPreferences.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/BrowserStorage.h"

namespace sdk {

namespace fs = std::filesystem;

SharedPreferences::SharedPreferences(fs::path file) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // Bad JSON gives a discarded value instead of an exception; that is no object, so values_ stays
  // the empty one.
  auto parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) values_ = std::move(parsed);
}

std::optional<std::string> SharedPreferences::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

int SharedPreferences::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  return it->get<int>();
}

bool SharedPreferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return Save();
}

bool SharedPreferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return Save();
}

bool SharedPreferences::Save() const {
  // Bytes that are not UTF-8 are written as U+FFFD rather than failing the write.
  const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  fs::path temporary = file_;
  temporary += ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // `&& ok` stands last so that each step runs even after a failure and the file is closed in
  // either case. The fsync must come before the rename, or a power cut could leave the real name
  // on bytes that had not reached the disk.
  ok = std::fflush(out) == 0 && ok;
  ok = ::fsync(fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporary, file_, ec);
  if (!ok || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  engine::PersistDataFolder();
  return true;
}

}  // namespace sdk
