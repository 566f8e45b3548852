/*
 * Connects the file layer to IndexedDB and local storage through small JavaScript functions.
 * Loading and syncing are asynchronous: each starts in JavaScript and ends in one of the exported
 * C functions at the bottom, which run the ready callback or start the next sync. The callback and
 * the sync state live in function statics shared by both halves.
 */
#include "platform/backend/web/WebStorage.h"

#include "platform/engine/Log.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

// Holds the callback between Mount, which returns before loading is done, and
// gobble_storage_loaded.
std::function<void()>& ReadyCallback() {
  static std::function<void()> ready;
  return ready;
}

// At most one sync runs at a time; `again` remembers that more was asked for meanwhile. Three
// requests during the first sync leave `started` at 1, and its end raises it to 2, not 4.
struct SyncState {
  bool running = false;
  bool again = false;
  int started = 0;
  int failures = 0;
};

SyncState& Sync() {
  static SyncState state;
  return state;
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, gobble_js_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  try { FS.mkdirTree(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(err) {
    // The mirror is compared only here, after the load, because the file times from IndexedDB are
    // not known earlier. This also runs when the load failed, so mirrored files can still come
    // back.
    var restored = 0;
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf('gobble-file:') !== 0) continue;
        // 12 is the length of the prefix 'gobble-file:'; the rest of the key is the file's path.
        var file = key.substring(12);
        var mirror = JSON.parse(localStorage.getItem(key));
        var stat = null;
        try { stat = FS.stat(file); } catch (e) {}
        // Only a strictly newer file beats the mirror: with a mirror time of 1000, a file at 1001
        // stays and one at 1000 is overwritten. A file that does not exist is written too.
        if (stat && stat.mtime.getTime() > mirror.t) continue;
        FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
        FS.writeFile(file, mirror.d);
        ++restored;
      }
    } catch (e) {
      console.warn('Gobble: the local copy of the saves could not be read: ' + e);
    }
    Module._gobble_storage_loaded(err ? 1 : 0, restored);
  });
});

EM_JS(void, gobble_js_mirror_write, (const char* path, const char* data, int size), {
  try {
    // setItem throws when the storage is full or blocked; the catch then leaves the save to
    // IndexedDB alone.
    localStorage.setItem('gobble-file:' + UTF8ToString(path),
                         JSON.stringify({t: Date.now(), d: UTF8ToString(data, size)}));
  } catch (e) {}
});

EM_JS(void, gobble_js_mirror_rename, (const char* from, const char* to), {
  try {
    var item = localStorage.getItem('gobble-file:' + UTF8ToString(from));
    localStorage.removeItem('gobble-file:' + UTF8ToString(from));
    if (item !== null) {
      var mirror = JSON.parse(item);
      // The new time lets the moved content win over an older file that IndexedDB may still hold
      // under the target name.
      mirror.t = Date.now();
      localStorage.setItem('gobble-file:' + UTF8ToString(to), JSON.stringify(mirror));
    }
  } catch (e) {}
});

EM_JS(void, gobble_js_mirror_remove, (const char* path), {
  try { localStorage.removeItem('gobble-file:' + UTF8ToString(path)); } catch (e) {}
});

EM_JS(void, gobble_js_sync, (), {
  FS.syncfs(false, function(err) {
    if (err) console.error("Gobble: the saves could not be written to IndexedDB: " + err);
    Module._gobble_storage_synced(err ? 1 : 0);
  });
});
// clang-format on

void StartSync() {
  SyncState& s = Sync();
  s.running = true;
  // Cleared before the sync starts, so a request made from here on counts for the next one.
  s.again = false;
  ++s.started;
  gobble_js_sync();
}
#endif

}  // namespace

void WebStorage::Mount(const std::string& folder, std::function<void()> ready) {
#ifdef __EMSCRIPTEN__
  ReadyCallback() = std::move(ready);
  gobble_js_mount(folder.c_str());
#else
  (void)folder;
  if (ready) ready();
#endif
}

void WebStorage::RequestSync() {
#ifdef __EMSCRIPTEN__
  SyncState& s = Sync();
  if (s.running) {
    s.again = true;
    return;
  }
  StartSync();
#endif
}

void WebStorage::MirrorWrite(const std::string& path, std::string_view data) {
#ifdef __EMSCRIPTEN__
  const std::string text(data);
  gobble_js_mirror_write(path.c_str(), text.c_str(), static_cast<int>(text.size()));
#else
  (void)path;
  (void)data;
#endif
}

void WebStorage::MirrorRename(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  gobble_js_mirror_rename(from.c_str(), to.c_str());
#else
  (void)from;
  (void)to;
#endif
}

void WebStorage::MirrorRemove(const std::string& path) {
#ifdef __EMSCRIPTEN__
  gobble_js_mirror_remove(path.c_str());
#else
  (void)path;
#endif
}

int WebStorage::SyncsStarted() {
  return Sync().started;
}
int WebStorage::SyncFailures() {
  return Sync().failures;
}
bool WebStorage::SyncRunning() {
  return Sync().running;
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE void gobble_storage_loaded(int failed, int restored) {
  if (restored > 0)
    platform::Log::Info(
        "{} saved file(s) newer than the browser's database were put back from "
        "the page's local copy.",
        restored);
  if (failed != 0)
    platform::Log::Error(
        "The saved game could not be read from the browser's storage; the game "
        "starts without it.");
  // Taken out of the static before the call, so a callback that mounts again can store a new one
  // without replacing the function that is running.
  auto ready = std::move(platform::ReadyCallback());
  if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void gobble_storage_synced(int failed) {
  auto& s = platform::Sync();
  // A failed sync is counted but not repeated by itself; another starts only when a request came
  // in meanwhile.
  s.running = false;
  if (failed != 0) ++s.failures;
  if (s.again) platform::StartSync();
}

}  // extern "C"
#endif
