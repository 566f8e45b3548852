#include "platform/backend/web/WebStorage.h"

#include "platform/engine/Log.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

std::function<void()>& ReadyCallback() {
  static std::function<void()> ready;
  return ready;
}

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
    Module._gobble_storage_loaded(err ? 1 : 0);
  });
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

EMSCRIPTEN_KEEPALIVE void gobble_storage_loaded(int failed) {
  if (failed != 0)
    platform::Log::Error(
        "The saved game could not be read from the browser's storage; the game "
        "starts without it.");
  auto ready = std::move(platform::ReadyCallback());
  if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void gobble_storage_synced(int failed) {
  auto& s = platform::Sync();
  s.running = false;
  if (failed != 0) ++s.failures;
  if (s.again) platform::StartSync();
}

}  // extern "C"
#endif
