#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A file that only ever grows by whole lines. Each line goes out in one write on a
// descriptor opened for appending, so a process killed at any moment leaves every
// line either whole or absent, and a write that fails part-way (a full disk) is cut
// back off. With a size limit, a line that would take the file past it first moves
// the file to PATH.1 (replacing the older one there) and starts PATH again.
class AppendOnlyFile {
 public:
  // nullptr with one line in `error` when the file cannot be opened or created.
  static std::unique_ptr<AppendOnlyFile> Open(const std::filesystem::path& path, uint64_t rotateAtBytes,
                                              std::string& error);
  ~AppendOnlyFile();
  AppendOnlyFile(const AppendOnlyFile&) = delete;
  AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

  // `line` should end in "\n". False when it could not be written (the file is as before).
  bool Append(std::string_view line);
  uint64_t size() const { return size_; }
  // Why the first write that failed did; empty while all went through.
  const std::string& failure() const { return failure_; }

 private:
  AppendOnlyFile(std::filesystem::path path, uint64_t rotateAtBytes) : path_(std::move(path)), limit_(rotateAtBytes) {}
  bool Reopen(std::string& error);
  void Rotate();
  void NoteFailure(const std::string& why);

  std::filesystem::path path_;
  uint64_t limit_;
  int fd_ = -1;
  uint64_t size_ = 0;
  std::string failure_;
};

}  // namespace engine
