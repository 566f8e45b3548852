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
// - the files written through the web file layer are also mirrored, whole, into the page's
//   local storage, which the browser writes synchronously: IndexedDB writes are asynchronous
//   and one still running when the page is reloaded or closed is lost, so Mount puts back any
//   mirrored file newer than what IndexedDB returned;
// - outside a browser (the desktop builds compile this file too) nothing happens and Mount
//   calls `ready` at once.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class WebStorage {
 public:
  static void Mount(const std::string& folder, std::function<void()> ready);
  static void RequestSync();
  // The mirror of one file (see above): its whole new content, a move, a removal.
  static void MirrorWrite(const std::string& path, std::string_view data);
  static void MirrorRename(const std::string& from, const std::string& to);
  static void MirrorRemove(const std::string& path);
  // Writes started, finished with an error, and now in flight (the page's tests read these).
  static int SyncsStarted();
  static int SyncFailures();
  static bool SyncRunning();
};

}  // namespace platform
