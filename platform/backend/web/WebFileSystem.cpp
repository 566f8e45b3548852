/*
 * Serves the game's file calls from the POSIX layer and passes successful changes on to
 * WebStorage. Reads, listings and folder creation go straight through. Writes, renames and
 * removals change the folder first and the mirror second, so a failed change returns early and
 * leaves the mirror as it was.
 */
#include "platform/backend/web/WebFileSystem.h"

#include "platform/backend/web/WebStorage.h"

namespace platform {

bool WebFileSystem::ReadFile(const std::string& path, std::string& out, std::string& error) {
  return posix_.ReadFile(path, out, error);
}

bool WebFileSystem::WriteFileAtomic(const std::string& path, std::string_view data, bool durable,
                                    std::string& error) {
  // Durable is passed as false because lasting storage comes from the sync requested below, not
  // from the POSIX layer.
  if (!posix_.WriteFileAtomic(path, data, false, error)) return false;
  WebStorage::MirrorWrite(path, data);
  if (durable) WebStorage::RequestSync();
  return true;
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (!posix_.Rename(from, to, error)) return false;
  WebStorage::MirrorRename(from, to);
  return true;
}

bool WebFileSystem::Remove(const std::string& path, std::string& error) {
  if (!posix_.Remove(path, error)) return false;
  WebStorage::MirrorRemove(path);
  return true;
}

bool WebFileSystem::Exists(const std::string& path) {
  return posix_.Exists(path);
}

bool WebFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names,
                                  std::string& error) {
  return posix_.ListDirectory(path, names, error);
}

bool WebFileSystem::MakeDirectories(const std::string& path, std::string& error) {
  return posix_.MakeDirectories(path, error);
}

// One sync covers the whole mounted folder, so the path is not needed. True means only that the
// write was requested: it ends later, and a failure shows up in WebStorage::SyncFailures.
bool WebFileSystem::SyncFile(const std::string& path, std::string& error) {
  (void)path;
  (void)error;
  WebStorage::RequestSync();
  return true;
}

bool WebFileSystem::SyncDirectory(const std::string& path, std::string& error) {
  (void)path;
  (void)error;
  WebStorage::RequestSync();
  return true;
}

}  // namespace platform
