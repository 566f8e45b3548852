#pragma once
// The file layer: every file the framework keeps for the player (settings, logs of the local
// SDK stand-ins) is reached through a FileSystem, so a build for a browser can keep them in
// its persistent storage instead of a disk.
//
// Promises:
// - no operation throws; each returns false with a readable reason in `error` on failure;
// - WriteFileAtomic never leaves `path` torn: a reader (or a process killed at any moment)
//   sees either the old complete file or the new complete one. With `durable` the data and the
//   rename are flushed to disk before it returns; without, they are only handed to the system
//   (safe against a crash of the process, not against a power cut: call SyncFile and
//   SyncDirectory later for that);
// - the default instance (Local) is stateless and may be used from several threads at once,
//   as long as two threads do not write the same path.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads the whole file into `out` (replacing its contents).
  virtual bool ReadFile(const std::string& path, std::string& out, std::string& error) = 0;
  // Writes `data` to `path` + ".tmp" and swaps it into place in one atomic step (a rename, or
  // an exchange where the system offers one); the temporary file is gone afterwards.
  virtual bool WriteFileAtomic(const std::string& path, std::string_view data, bool durable,
                               std::string& error) = 0;
  // Replaces `to` if it exists.
  virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
  // Removing a file that is not there fails.
  virtual bool Remove(const std::string& path, std::string& error) = 0;
  // True when something (file or folder) is at `path`.
  virtual bool Exists(const std::string& path) = 0;
  // The names (not paths) of the entries of a folder, sorted, without "." and "..".
  virtual bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                             std::string& error) = 0;
  // Creates the folder and any missing parents; succeeds when it already exists.
  virtual bool MakeDirectories(const std::string& path, std::string& error) = 0;
  // Flushes a file's data, or a folder's entries (renames, creations), to the disk.
  virtual bool SyncFile(const std::string& path, std::string& error) = 0;
  virtual bool SyncDirectory(const std::string& path, std::string& error) = 0;

  // The platform's own file system (POSIX files on the desktop).
  static FileSystem& Local();
};

// POSIX implementation: plain files, fsync for durability.
class PosixFileSystem final : public FileSystem {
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
};

// The folder part of a path ("a/b/c.json" -> "a/b", "c.json" -> ".").
std::string ParentFolder(const std::string& path);

}  // namespace platform
