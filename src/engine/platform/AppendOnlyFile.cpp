/*
 * Appends through a POSIX descriptor and keeps its own count of the file's length, which decides
 * when to rotate and where to cut back a partial write. Opening reads the length from the file
 * system, and each complete write adds to it. Only the first failure message is kept.
 */
#include "engine/platform/AppendOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<AppendOnlyFile> AppendOnlyFile::Open(const std::filesystem::path& path, uint64_t rotateAtBytes,
                                                     std::string& error) {
  std::unique_ptr<AppendOnlyFile> file(new AppendOnlyFile(path, rotateAtBytes));
  if (!file->Reopen(error)) return nullptr;
  return file;
}

AppendOnlyFile::~AppendOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool AppendOnlyFile::Reopen(std::string& error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
    // The message is built before close, which may change errno.
    error = path_.string() + ": " + std::strerror(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

void AppendOnlyFile::Rotate() {
  std::error_code ec;
  std::filesystem::path older = path_;
  older += ".1";
  std::filesystem::rename(path_, older, ec);
  // The descriptor is still open on the same file here, so appending goes on.
  if (ec) return NoteFailure(older.string() + ": " + ec.message());  // keep growing the one file
  std::string error;
  if (!Reopen(error)) NoteFailure(error);
}

void AppendOnlyFile::NoteFailure(const std::string& why) {
  if (failure_.empty()) failure_ = why;
}

bool AppendOnlyFile::Append(std::string_view line) {
  // With a limit of 100 and 90 bytes present, 10 more fit and 11 rotate. An empty file never
  // rotates, so an oversized line is still written.
  if (limit_ > 0 && size_ > 0 && size_ + line.size() > limit_) Rotate();
  if (fd_ < 0) return false;
  ssize_t written;
  do written = ::write(fd_, line.data(), line.size());
  while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) {
    size_ += line.size();
    return true;
  }
  NoteFailure(path_.string() + ": " + (written < 0 ? std::strerror(errno) : "short write"));
  if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) NoteFailure(std::strerror(errno));
  return false;
}

}  // namespace engine
