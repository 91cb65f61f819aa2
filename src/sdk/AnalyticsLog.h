#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class AppendOnlyFile;
class Trace;
}  // namespace engine

namespace sdk {

// One field of a flat record: a text, a flag, a number or a table of texts. The
// constructors take literals as texts (a bare const char* would otherwise become a flag).
struct LogField {
  using Texts = std::map<std::string, std::string>;
  LogField() = default;
  LogField(std::string_view k, const char* text) : key(k), value(std::string_view(text)) {}
  LogField(std::string_view k, std::string_view text) : key(k), value(text) {}
  LogField(std::string_view k, const std::string& text) : key(k), value(std::string_view(text)) {}
  LogField(std::string_view k, bool flag) : key(k), value(flag) {}
  LogField(std::string_view k, double number) : key(k), value(number) {}
  LogField(std::string_view k, const Texts& texts) : key(k), value(&texts) {}

  std::string_view key;
  std::variant<std::string_view, bool, double, const Texts*> value;
};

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
  // A flat record (keys other than "t", "frame" and "type"), the same record and line as
  // the form above. While no one reads the trace its JSON is not built: the line is written
  // straight into a buffer kept from record to record, so sending one allocates nothing.
  void Write(std::string_view type, std::span<const LogField> fields);

 private:
  bool TraceIsRead() const;

  engine::Trace* trace_;
  std::unique_ptr<engine::AppendOnlyFile> file_;
  std::string line_;
};

}  // namespace sdk
