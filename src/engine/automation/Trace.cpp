/*
 * Turns each event into one JSON line: Write has Record build it and WriteRecord pass it to the
 * observer, then write and flush it when a file or stdout is open.
 */
#include "engine/automation/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

bool Trace::Open(const std::string& path) {
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), "w");
  ownsFile_ = out_ != nullptr;
  return out_ != nullptr;
}

Trace::~Trace() {
  Close();
}

void Trace::Close() {
  if (!out_) return;
  if (std::fflush(out_) != 0) NoteFailure();
  if (ownsFile_ && std::fclose(out_) != 0) NoteFailure();
  out_ = nullptr;
}

void Trace::NoteFailure() {
  // Reads errno, so it must be called straight after the failing call; later failures leave the
  // first reason in place.
  if (failure_.empty()) failure_ = std::strerror(errno);
}

nlohmann::ordered_json Trace::Record(const std::string& type, const nlohmann::ordered_json& fields) const {
  nlohmann::ordered_json record;
  const double t = clock ? clock() : 0.0;
  // Rounds to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
  record["t"] = std::round(t * 1000.0) / 1000.0;
  record["frame"] = frame ? frame() : 0;
  record["type"] = type;
  for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
  return record;
}

void Trace::Write(const std::string& type, const nlohmann::ordered_json& fields) {
  if (!out_ && !observer) return;
  WriteRecord(Record(type, fields));
}

void Trace::WriteRecord(const nlohmann::ordered_json& record) {
  if (observer) observer(record);
  if (!out_) return;
  // Invalid UTF-8 in a text is replaced, where the default handler would throw.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) NoteFailure();
}

}  // namespace engine
