#pragma once
// The player's file layer with a kill switch, for the QA driver's `kill`: until Kill() it is
// the local file system; from then on every call that would change a file fails (reads still
// work), so a game shut down after Kill saves nothing more, as if the process had died there.
#include "platform/framework/FileSystem.h"

#include <atomic>

namespace gobble {

class KillSwitchFileSystem final : public platform::FileSystem {
 public:
  explicit KillSwitchFileSystem(platform::FileSystem& inner = platform::FileSystem::Local())
      : inner_(inner) {}

  void Kill() { killed_ = true; }
  // Kills right after the next `saves` writes of a file from the frame (a save renamed into
  // place; the flusher's durable copies do not count): 0 kills now.
  void KillAfterWrites(int saves);
  bool IsKilled() const { return killed_; }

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
  bool Refuse(std::string& error) const;

  platform::FileSystem& inner_;
  // The settings store's flusher thread calls in too.
  std::atomic<bool> killed_{false};
  int writesLeft_ = -1;  // frame thread only; -1: not armed
};

}  // namespace gobble
