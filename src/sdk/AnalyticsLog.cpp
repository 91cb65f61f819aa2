/*
 * Turns analytics records into JSON for two outputs, the trace and an optional append-only file.
 * Records arrive as ready JSON or as a flat list of fields. Flat fields become JSON only while the
 * trace is read; otherwise their line is put together by hand in line_, a buffer reused between
 * calls, and goes to the file alone. Both routes must give the same line, so a change to one
 * layout has to be made in the other.
 */
#include "sdk/AnalyticsLog.h"

#include <cmath>

#include "engine/automation/JsonLine.h"
#include "engine/automation/Trace.h"
#include "engine/platform/AppendOnlyFile.h"

namespace sdk {

namespace {
constexpr size_t kLineRoom = 1024;  // longer lines grow the buffer once
}

AnalyticsLog::AnalyticsLog(engine::Trace* trace) : trace_(trace) {
  line_.reserve(kLineRoom);
}
// Defined here because the header only forward-declares AppendOnlyFile, and destroying the
// unique_ptr needs the complete type.
AnalyticsLog::~AnalyticsLog() = default;

// The result replaces file_ even when it is null, so a failed call also drops a file opened
// earlier.
bool AnalyticsLog::OpenFile(const std::filesystem::path& path, uint64_t rotateAtBytes, std::string& error) {
  file_ = engine::AppendOnlyFile::Open(path, rotateAtBytes, error);
  return file_ != nullptr;
}

std::string AnalyticsLog::fileFailure() const {
  return file_ ? file_->failure() : std::string();
}

bool AnalyticsLog::TraceIsRead() const {
  return trace_ && (trace_->enabled() || trace_->observer);
}

void AnalyticsLog::Write(const std::string& type, const nlohmann::ordered_json& fields) {
  if (!trace_) {
    if (!file_) return;
    nlohmann::ordered_json record{{"type", type}};
    for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
    file_->Append(engine::JsonLine(record));
    return;
  }
  // One record serves both outputs, so the file and the trace carry the same time and frame.
  const nlohmann::ordered_json record = trace_->Record(type, fields);
  if (file_) file_->Append(engine::JsonLine(record));
  trace_->WriteRecord(record);
}

void AnalyticsLog::Write(std::string_view type, std::span<const LogField> fields) {
  if (TraceIsRead()) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const LogField& f : fields)
      std::visit(
          [&](const auto& v) {
            // A table is held by pointer, so its contents are copied in, not the address.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, const LogField::Texts*>)
              json[std::string(f.key)] = *v;
            else
              json[std::string(f.key)] = v;
          },
          f.value);
    Write(std::string(type), json);
    return;
  }
  if (!file_) return;
  // What Trace::Record puts first, then the fields, as JsonLine writes them.
  line_.clear();
  line_ += '{';
  if (trace_) {
    line_ += "\"t\":";
    // Seconds are rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235. An
    // unset clock counts as 0.
    engine::AppendJsonNumber(line_, std::round((trace_->clock ? trace_->clock() : 0.0) * 1000.0) / 1000.0);
    line_ += ",\"frame\":";
    engine::AppendJsonNumber(line_, trace_->frame ? trace_->frame() : uint64_t{0});
    line_ += ',';
  }
  line_ += "\"type\":";
  engine::AppendJsonText(line_, type);
  for (const LogField& f : fields) {
    line_ += ',';
    engine::AppendJsonText(line_, f.key);
    line_ += ':';
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string_view>) {
            engine::AppendJsonText(line_, v);
          } else if constexpr (std::is_same_v<V, bool>) {
            line_ += v ? "true" : "false";
          } else if constexpr (std::is_same_v<V, double>) {
            engine::AppendJsonNumber(line_, v);
          } else {
            line_ += '{';
            bool first = true;
            for (const auto& [key, text] : *v) {
              if (!first) line_ += ',';
              first = false;
              engine::AppendJsonText(line_, key);
              line_ += ':';
              engine::AppendJsonText(line_, text);
            }
            line_ += '}';
          }
        },
        f.value);
  }
  line_ += "}\n";
  file_->Append(line_);
}

}  // namespace sdk
