#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class AppendOnlyFile;
class Trace;
}  // namespace engine

namespace sdk {

// Where the analytics-side stand-ins (analytics, attribution, revenue and event
// analytics) put what they are sent: each record goes to the trace and, once a file
// is open, as one line to that file, in the order sent. The line is the trace's
// record, with every double in its shortest round-trip text.
class AnalyticsLog {
 public:
  explicit AnalyticsLog(engine::Trace* trace);
  ~AnalyticsLog();

  // Appends to `path` from now on (rotating at `rotateAtBytes`, 0: never). False
  // with one line in `error` when it cannot be opened; records then go to the trace only.
  bool OpenFile(const std::filesystem::path& path, uint64_t rotateAtBytes, std::string& error);
  // Why a line could not be written, once one could not; else empty.
  std::string fileFailure() const;

  void Write(const std::string& type, const nlohmann::ordered_json& fields);

 private:
  engine::Trace* trace_;
  std::unique_ptr<engine::AppendOnlyFile> file_;
};

}  // namespace sdk
