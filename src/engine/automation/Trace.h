#pragma once
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The automation trace: JSON lines, one record per observable event, each
// flushed as written. Every record gets "t" (unscaled seconds, 3 decimals),
// "frame" and "type" first.
class Trace {
 public:
  // "-" writes to stdout. Returns false if the file cannot be opened.
  bool Open(const std::string& path);
  ~Trace();
  bool enabled() const { return out_ != nullptr; }

  // Where the clock and frame number come from (the world's).
  std::function<double()> clock;
  std::function<uint64_t()> frame;

  // `fields` must be a JSON object; "type" is put after "t" and "frame".
  void Write(const std::string& type, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  // The record Write would write now, for those that keep a copy of it elsewhere.
  nlohmann::ordered_json Record(const std::string& type, const nlohmann::ordered_json& fields) const;
  // Writes a record made by Record.
  void WriteRecord(const nlohmann::ordered_json& record);
  // Every record written, for tests that watch the trace without a file.
  std::function<void(const nlohmann::ordered_json&)> observer;
  // Why the first write that failed did (a full disk, a closed pipe); empty while all went through.
  const std::string& failure() const { return failure_; }
  // Flushes and closes the file, noting a failure; later records are dropped.
  void Close();

 private:
  void NoteFailure();

  FILE* out_ = nullptr;
  bool ownsFile_ = false;
  std::string failure_;
};

}  // namespace engine
