/*
 * Passes file calls to an inner file system and, once killed, refuses the ones that change files,
 * while reads, existence checks and listings still go through. The switch is thrown by Kill or by
 * a countdown that WriteFileAtomic runs down. Nothing here turns it back, so a new game needs a
 * new object.
 */
#include "app/lib/KillSwitchFileSystem.h"

namespace gobble {

bool KillSwitchFileSystem::Refuse(std::string& error) const {
  if (!killed_) return false;
  error = "the game was killed";
  return true;
}

bool KillSwitchFileSystem::ReadFile(const std::string& path, std::string& out, std::string& error) {
  return inner_.ReadFile(path, out, error);
}

void KillSwitchFileSystem::KillAfterWrites(int saves) {
  writesLeft_ = saves;
  if (saves <= 0) Kill();
}

bool KillSwitchFileSystem::WriteFileAtomic(const std::string& path, std::string_view data,
                                           bool durable, std::string& error) {
  if (Refuse(error)) return false;
  const bool ok = inner_.WriteFileAtomic(path, data, durable, error);
  // The write comes before the count, so the last counted save still lands: armed with 2, the
  // first success leaves 1, the second leaves 0 and kills. A failed write does not count. Testing
  // durable before writesLeft_ keeps the flusher's durable writes away from a counter that is not
  // atomic.
  if (ok && !durable && writesLeft_ > 0 && --writesLeft_ == 0) Kill();
  return ok;
}

bool KillSwitchFileSystem::Rename(const std::string& from, const std::string& to,
                                  std::string& error) {
  if (Refuse(error)) return false;
  return inner_.Rename(from, to, error);
}

bool KillSwitchFileSystem::Remove(const std::string& path, std::string& error) {
  if (Refuse(error)) return false;
  return inner_.Remove(path, error);
}

bool KillSwitchFileSystem::Exists(const std::string& path) {
  return inner_.Exists(path);
}

bool KillSwitchFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names,
                                         std::string& error) {
  return inner_.ListDirectory(path, names, error);
}

bool KillSwitchFileSystem::MakeDirectories(const std::string& path, std::string& error) {
  if (Refuse(error)) return false;
  return inner_.MakeDirectories(path, error);
}

bool KillSwitchFileSystem::SyncFile(const std::string& path, std::string& error) {
  if (Refuse(error)) return false;
  return inner_.SyncFile(path, error);
}

bool KillSwitchFileSystem::SyncDirectory(const std::string& path, std::string& error) {
  if (Refuse(error)) return false;
  return inner_.SyncDirectory(path, error);
}

}  // namespace gobble
