#include "sdk/AnalyticsLog.h"

#include "engine/automation/JsonLine.h"
#include "engine/automation/Trace.h"
#include "engine/platform/AppendOnlyFile.h"

namespace sdk {

AnalyticsLog::AnalyticsLog(engine::Trace* trace) : trace_(trace) {}
AnalyticsLog::~AnalyticsLog() = default;

bool AnalyticsLog::OpenFile(const std::filesystem::path& path, uint64_t rotateAtBytes, std::string& error) {
  file_ = engine::AppendOnlyFile::Open(path, rotateAtBytes, error);
  return file_ != nullptr;
}

std::string AnalyticsLog::fileFailure() const {
  return file_ ? file_->failure() : std::string();
}

void AnalyticsLog::Write(const std::string& type, const nlohmann::ordered_json& fields) {
  if (!trace_) {
    if (!file_) return;
    nlohmann::ordered_json record{{"type", type}};
    for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
    file_->Append(engine::JsonLine(record));
    return;
  }
  const nlohmann::ordered_json record = trace_->Record(type, fields);
  if (file_) file_->Append(engine::JsonLine(record));
  trace_->WriteRecord(record);
}

}  // namespace sdk
