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
// The analytics sinks' lines reach the browser console about once a second (and the newest
// of them stay in storage, WebAnalyticsLog).
//
// For the page's tests, four functions are exported: the state dump as JSON text (what
// --dump-state writes), a button's rectangle on the canvas, the page-hidden signal, and the
// web side's own state (pause, sound, attribution connections).
#include "ads/SDKComponent.h"
#include "app/lib/GameApp.h"
#include "app/lib/qa/QaFormDriver.h"
#include "platform/audio/IAudioMixer.h"
#include "platform/backend/web/WebAnalyticsLog.h"
#include "platform/backend/web/WebFileSystem.h"
#include "platform/backend/web/WebStorage.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/SettingsStore.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <glm/common.hpp>

#include <atomic>
#include <cstdint>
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
  platform::WebAnalyticsLog analytics{std::string(kDataFolder) + "/analytics"};
  uint64_t frames = 0;
  bool hidden = false;
  std::string lastText;  // keeps the exported functions' answers alive until the next call
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// What reached the speakers: every buffer the mixer filled, and those that held any sound.
// The browser asks for buffers only while the page's AudioContext runs, so these stand still
// before the first touch and while the page is hidden.
std::atomic<uint64_t> g_mixedBuffers{0};
std::atomic<uint64_t> g_loudBuffers{0};

void CountMixedBuffer(void*, Uint8* stream, int length) {
  g_mixedBuffers.fetch_add(1, std::memory_order_relaxed);
  for (int i = 0; i < length; ++i) {
    if (stream[i] != 0) {
      g_loudBuffers.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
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
    game.analytics.Poll();
    if (auto* settings = game.app->Registry().Get<platform::SettingsStore>()) settings->Flush();
    platform::WebStorage::RequestSync();
    // The audio device keeps mixing in the browser's audio thread; hold it while away. SDL
    // keeps its AudioContext on the module object (Module.SDL2), not in a global.
    // clang-format off
    EM_ASM({ var sdl = Module['SDL2']; if (sdl && sdl.audioContext) sdl.audioContext.suspend(); });
  } else {
    EM_ASM({ var sdl = Module['SDL2']; if (sdl && sdl.audioContext) sdl.audioContext.resume(); });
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
  // About once a second the analytics sinks' new lines go to the console.
  if (++game.frames % 60 == 0) game.analytics.Poll();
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
  if (game.app->Audio() != nullptr) Mix_SetPostMix(CountMixedBuffer, nullptr);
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
// A button's face may be drawn by its children alone (a rounded shape of several pieces): the
// rectangle covers everything drawn of the button and its children.
EMSCRIPTEN_KEEPALIVE const char* gobble_button_rect(const char* path) {
  WebGame& game = Game();
  if (!game.app || !game.app->IsBooted()) return "null";
  std::string why;
  const gobble::QaFormDriver forms(game.app->Registry().Get<platform::FormManager>());
  platform::Button* button = forms.FindButton(path, why);
  if (button == nullptr) return "null";
  const platform::GameObject* owner = button->Owner();
  const platform::UiLayout& layout = game.app->Ui().Layout();
  bool found = false;
  platform::UiRect rect;
  for (const platform::UiElement& element : layout.Elements()) {
    if (element.object == nullptr ||
        (element.object != owner && !element.object->IsDescendantOf(*owner)))
      continue;
    if (!found) {
      rect = element.screen;
      found = true;
    } else {
      rect.min = glm::min(rect.min, element.screen.min);
      rect.max = glm::max(rect.max, element.screen.max);
    }
  }
  if (!found) return "null";
  // The layout's pixels are the framebuffer's (the letterbox bars included), counted from its
  // bottom.
  const platform::RenderOutput& output = game.app->Ui().Output();
  const auto height = static_cast<float>(output.framebufferHeight);
  nlohmann::json out = {{"x", rect.min.x},
                        {"y", height - rect.max.y},
                        {"width", rect.max.x - rect.min.x},
                        {"height", rect.max.y - rect.min.y},
                        {"canvasWidth", output.framebufferWidth},
                        {"canvasHeight", output.framebufferHeight}};
  game.lastText = out.dump();
  return game.lastText.c_str();
}

// The web side's state as JSON: {"paused", "hidden", "masterVolume", "mixedBuffers",
// "loudBuffers", "attributionConnects"}, or null before the game booted.
EMSCRIPTEN_KEEPALIVE const char* gobble_web_status() {
  WebGame& game = Game();
  if (!game.app || !game.app->IsBooted()) return "null";
  nlohmann::json out = {{"paused", game.app->IsPaused()},
                        {"hidden", game.hidden},
                        {"mixedBuffers", g_mixedBuffers.load()},
                        {"loudBuffers", g_loudBuffers.load()}};
  if (platform::IAudioMixer* audio = game.app->Audio())
    out["masterVolume"] = audio->GetMasterVolume();
  if (const auto* sdk = game.app->Registry().Get<gobble::SDKComponent>())
    out["attributionConnects"] = sdk->Attribution().Service().ConnectCount();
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
