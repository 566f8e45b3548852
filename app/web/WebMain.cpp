// The browser's entry point: the same GameApp as the desktop window, driven one frame per
// animation frame by the browser instead of a loop.
//
// Start-up: the player's folder (/persist, IndexedDB) is read into memory first; the game then
// boots with its data in /persist/gobble and its assets in /assets (the packed file the page
// downloaded). Each animation frame runs one Tick (input, a frame of real time, drawing).
//
// The page going out of sight (another tab, the phone's home screen, closing) counts as the
// desktop window losing focus: the game pauses and mutes at once, and the settings are made
// durable and written to IndexedDB. Coming back resumes it.
//
// For the page's tests, three functions are exported: the state dump as JSON text (what
// --dump-state writes), a button's rectangle on the canvas, and the page-hidden signal.
#include "app/lib/GameApp.h"
#include "app/lib/qa/QaFormDriver.h"
#include "platform/backend/web/WebFileSystem.h"
#include "platform/backend/web/WebStorage.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/SettingsStore.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace {

using platform::Log;

constexpr const char* kStorageFolder = "/persist";
constexpr const char* kDataFolder = "/persist/gobble";
constexpr const char* kAssetRoot = "/assets";

struct WebGame {
  platform::WebFileSystem files;
  std::unique_ptr<gobble::GameApp> app;
  bool hidden = false;
  std::string lastText;  // keeps the exported functions' answers alive until the next call
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// The window's focus events are what the desktop pauses on; the page's visibility speaks the
// same language to the window, so the game keeps one set of rules.
void PushFocus(bool gained) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) return;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void SetHidden(bool hidden) {
  WebGame& game = Game();
  if (!game.app || !game.app->IsBooted() || hidden == game.hidden) return;
  game.hidden = hidden;
  PushFocus(!hidden);
  // The browser stops animation frames for a hidden page: run the pause (or the resume) now.
  game.app->Tick();
  if (hidden) {
    if (auto* settings = game.app->Registry().Get<platform::SettingsStore>()) settings->Flush();
    platform::WebStorage::RequestSync();
    // The audio device keeps mixing in the browser's audio thread; hold it while away.
    // clang-format off
    EM_ASM({ if (typeof SDL2 !== 'undefined' && SDL2.audioContext) SDL2.audioContext.suspend(); });
  } else {
    EM_ASM({ if (typeof SDL2 !== 'undefined' && SDL2.audioContext) SDL2.audioContext.resume(); });
    // clang-format on
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SetHidden(event->hidden != 0);
  return EM_FALSE;
}

void Frame() {
  WebGame& game = Game();
  if (game.hidden) return;
  if (!game.app->Tick()) {
    emscripten_cancel_main_loop();
    game.app->Shutdown();
    platform::WebStorage::RequestSync();
  }
}

void Start() {
  WebGame& game = Game();
  gobble::GameOptions options;
  options.display = gobble::Display::Window;
  options.dataDir = kDataFolder;
  options.assetRoot = kAssetRoot;
  options.files = &game.files;
  options.hostPacesFrames = true;
  game.app = std::make_unique<gobble::GameApp>(std::move(options));
  if (!game.app->Boot()) {
    Log::Error("Gobble could not start in this browser.");
    return;
  }
  // After the window exists: SDL's own visibility handler (which the game does not use) is
  // replaced by ours.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace

extern "C" {

// The state dump as JSON text (the same members as --dump-state).
EMSCRIPTEN_KEEPALIVE const char* gobble_dump_state() {
  WebGame& game = Game();
  if (!game.app || !game.app->IsBooted()) return "null";
  game.lastText =
      game.app->DumpState().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return game.lastText.c_str();
}

// The rectangle of the button at a QA path (FORM/OBJECT/... or FORM/@Handler) as JSON
// {"x","y","width","height"} in canvas pixels from the top left, or null when it is not shown.
EMSCRIPTEN_KEEPALIVE const char* gobble_button_rect(const char* path) {
  WebGame& game = Game();
  if (!game.app || !game.app->IsBooted()) return "null";
  std::string why;
  const gobble::QaFormDriver forms(game.app->Registry().Get<platform::FormManager>());
  platform::Button* button = forms.FindButton(path, why);
  if (button == nullptr) return "null";
  const platform::UiLayout& layout = game.app->Ui().Layout();
  const platform::UiRect* rect = nullptr;
  for (const platform::UiElement& element : layout.Elements()) {
    if (element.object == button->Owner()) {
      rect = &element.screen;
      break;
    }
  }
  if (rect == nullptr) return "null";
  // The layout's pixels count from the bottom of the framebuffer.
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
  nlohmann::json out = {{"x", rect->min.x},
                        {"y", static_cast<float>(height) - rect->max.y},
                        {"width", rect->max.x - rect->min.x},
                        {"height", rect->max.y - rect->min.y},
                        {"canvasWidth", width},
                        {"canvasHeight", height}};
  game.lastText = out.dump();
  return game.lastText.c_str();
}

// The page calls this on pagehide (closing, navigating away): the same as going out of sight.
EMSCRIPTEN_KEEPALIVE void gobble_page_hidden(int hidden) {
  SetHidden(hidden != 0);
}

}  // extern "C"

int main() {
  Log::Info("Gobble for the web: reading the saved game from the browser's storage.");
  platform::WebStorage::Mount(kStorageFolder, [] { Start(); });
  return 0;
}
