#pragma once
// The player's files in a browser: the POSIX layer over emscripten's file system (where the
// data folder is an IndexedDB mount, see WebStorage), with every change handed on to the
// browser's storage. A durable write, or a sync of a file or folder, asks for the IndexedDB
// write at once; a plain write, rename or removal is written with the next one. Writes,
// renames and removals are mirrored into the page's local storage at once (WebStorage).
#include "platform/framework/FileSystem.h"

namespace platform {

class WebFileSystem final : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& out, std::string& error) override;
  bool WriteFileAtomic(const std::string& path, std::string_view data, bool durable,
                       std::string& error) override;
  bool Rename(const std::string& from, const std::string& to, std::string& error) override;
  bool Remove(const std::string& path, std::string& error) override;
  bool Exists(const std::string& path) override;
  bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                     std::string& error) override;
  bool MakeDirectories(const std::string& path, std::string& error) override;
  bool SyncFile(const std::string& path, std::string& error) override;
  bool SyncDirectory(const std::string& path, std::string& error) override;

 private:
  PosixFileSystem posix_;
};

}  // namespace platform
