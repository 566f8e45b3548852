#pragma once
// The browser's persistent storage for the player's files: an IndexedDB-backed folder (the
// file system layer's IDBFS) mounted into the in-memory file system.
//
// Promises:
// - Mount makes the folder, mounts it, reads what IndexedDB holds into it and then calls
//   `ready` once (also when reading failed: the game then starts from nothing, with an Error
//   logged, and saves over it);
// - RequestSync writes the folder back to IndexedDB; requests made while a write runs are
//   joined into one more write when it ends, so the newest files always reach the store and
//   a burst of saves costs at most two writes;
// - outside a browser (the desktop builds compile this file too) nothing happens and Mount
//   calls `ready` at once.
#include <functional>
#include <string>

namespace platform {

class WebStorage {
 public:
  static void Mount(const std::string& folder, std::function<void()> ready);
  static void RequestSync();
  // Writes started, finished with an error, and now in flight (the page's tests read these).
  static int SyncsStarted();
  static int SyncFailures();
  static bool SyncRunning();
};

}  // namespace platform
