#pragma once
// A file layer for the settings tests: the real POSIX files underneath, with counts of what
// the store asked for and a switch that makes writes fail (a full disk, a read-only folder).
#include "platform/framework/FileSystem.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace gobble_test {

class CountingFileSystem final : public platform::FileSystem {
 public:
  std::atomic<int> plainWrites{0};    // atomic writes without fsync (the frame thread's)
  std::atomic<int> durableWrites{0};  // those that asked for fsync (the flusher's)
  std::atomic<int> syncs{0};          // SyncFile and SyncDirectory calls
  std::atomic<bool> failWrites{false};
  std::atomic<bool> failRenames{false};
  std::atomic<bool> failReads{false};

  bool ReadFile(const std::string& path, std::string& out, std::string& error) override {
    if (failReads) {
      error = "Permission denied (simulated)";
      return false;
    }
    return real_.ReadFile(path, out, error);
  }
  bool WriteFileAtomic(const std::string& path, std::string_view data, bool durable,
                       std::string& error) override {
    ++(durable ? durableWrites : plainWrites);
    if (failWrites) {
      error = "No space left on device (simulated)";
      return false;
    }
    return real_.WriteFileAtomic(path, data, durable, error);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    if (failRenames) {
      error = "Permission denied (simulated)";
      return false;
    }
    return real_.Rename(from, to, error);
  }
  bool Remove(const std::string& path, std::string& error) override {
    return real_.Remove(path, error);
  }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                     std::string& error) override {
    return real_.ListDirectory(path, names, error);
  }
  bool MakeDirectories(const std::string& path, std::string& error) override {
    return real_.MakeDirectories(path, error);
  }
  bool SyncFile(const std::string& path, std::string& error) override {
    ++syncs;
    return real_.SyncFile(path, error);
  }
  bool SyncDirectory(const std::string& path, std::string& error) override {
    ++syncs;
    return real_.SyncDirectory(path, error);
  }

 private:
  platform::PosixFileSystem real_;
};

}  // namespace gobble_test
