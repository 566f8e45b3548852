#include "platform/framework/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// std::error_code's message is thread-safe where strerror is not.
std::string Reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " '" + path + "': " + std::generic_category().message(err);
}

// Closes the descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the outcome: close can be where a delayed write error shows up.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::string_view data) {
  const char* at = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncPath(const std::string& path, int flags, std::string& error) {
  Fd fd(OpenRetry(path.c_str(), flags));
  if (fd.get() < 0) {
    error = Reason("open", path, errno);
    return false;
  }
  if (::fsync(fd.get()) != 0) {
    error = Reason("fsync", path, errno);
    return false;
  }
  return true;
}

// Swaps the new file into place with one atomic exchange and drops the old one. ext4 treats a
// rename over an existing file as a request to write the new data out at once (its
// "auto_da_alloc" guard for programs that never fsync), which costs about 100 us on the
// calling thread; an exchange is not caught by that guard and costs a few microseconds. The
// data then reaches the disk with the normal write-back, or when the caller syncs it. False
// when the system cannot exchange (no target yet, another file system, another kernel): the
// caller renames instead.
bool ExchangeInto(const std::string& temp, const std::string& path) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0)
    return false;
  ::unlink(temp.c_str());  // now the old content
  return true;
#else
  (void)temp;
  (void)path;
  return false;
#endif
}

}  // namespace

FileSystem& FileSystem::Local() {
  static PosixFileSystem local;
  return local;
}

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool PosixFileSystem::ReadFile(const std::string& path, std::string& out, std::string& error) {
  Fd fd(OpenRetry(path.c_str(), O_RDONLY));
  if (fd.get() < 0) {
    error = Reason("open", path, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = Reason("read", path, EISDIR);
    return false;
  }
  out.clear();
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("read", path, errno);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

bool PosixFileSystem::WriteFileAtomic(const std::string& path, std::string_view data, bool durable,
                                      std::string& error) {
  // A device or a pipe (--dump-state /dev/stdout, /dev/null) is written into, never replaced:
  // renaming a file over it would put a plain file where the device was.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    if (S_ISDIR(target.st_mode)) {
      error = "'" + path + "' is a folder";
      return false;
    }
    Fd out(OpenRetry(path.c_str(), O_WRONLY, 0));
    if (out.get() < 0 || !WriteAll(out.get(), data)) {
      error = Reason("write", path, errno);
      return false;
    }
    return out.Close() == 0;
  }
  const std::string temp = path + ".tmp";
  Fd fd(OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  if (fd.get() < 0) {
    error = Reason("open", temp, errno);
    return false;
  }
  if (!WriteAll(fd.get(), data)) {
    error = Reason("write", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (durable && ::fsync(fd.get()) != 0) {
    error = Reason("fsync", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (fd.Close() != 0) {
    error = Reason("close", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (!durable && ExchangeInto(temp, path)) return true;
  // rename(2) replaces the target in one step: there is no moment without a complete file.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("rename", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (durable) return SyncDirectory(ParentFolder(path), error);
  return true;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = Reason("rename", from, errno);
    return false;
  }
  return true;
}

bool PosixFileSystem::Remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) != 0) {
    error = Reason("remove", path, errno);
    return false;
  }
  return true;
}

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names,
                                    std::string& error) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    error = Reason("open folder", path, errno);
    return false;
  }
  names.clear();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

bool PosixFileSystem::MakeDirectories(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = "create folder '" + path + "': " + ec.message();
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "create folder '" + path + "': " + std::generic_category().message(ENOTDIR);
    return false;
  }
  return true;
}

bool PosixFileSystem::SyncFile(const std::string& path, std::string& error) {
  return SyncPath(path, O_RDONLY, error);
}

bool PosixFileSystem::SyncDirectory(const std::string& path, std::string& error) {
  return SyncPath(path, O_RDONLY | O_DIRECTORY, error);
}

}  // namespace platform
