#pragma once
// The in-game debugger: a window showing the recent log, the frame time, the open forms, the
// shown entities and every setting. It is toggled with a key (HandleKey, "`" unless changed)
// or by code (the debug form calls Toggle).
//
// The console gathers what it shows into a DebugConsoleSnapshot; drawing goes through an
// IDebugConsoleView, so a headless run (no view, or no GL) works the same. The Dear ImGui view
// (MakeImGuiDebugConsoleView) only issues ImGui calls: the host owns the ImGui context, starts
// the ImGui frame, calls Draw, and renders ImGui's draw data with its renderer.
//
// The log tail is a ring of the last kLogLines lines the framework log printed.
#include "platform/framework/ServiceComponent.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog::sinks {
template <class Mutex>
class ringbuffer_sink;
}

namespace platform {

class EntityManager;
class FormManager;
class SettingsStore;

struct DebugConsoleSnapshot {
  float frameMilliseconds = 0;        // the last frame, real time
  float averageMilliseconds = 0;      // over the last second or so
  std::string pacing;                 // how frames are paced ("vsync at 60 Hz"), if known
  std::vector<std::string> log;       // oldest first
  std::vector<std::string> forms;     // "serial asset (group)" of every open form
  std::vector<std::string> entities;  // "id asset (group)" of every shown entity
  nlohmann::json settings = nlohmann::json::object();
};

class IDebugConsoleView {
 public:
  virtual ~IDebugConsoleView() = default;
  // Draws the snapshot; sets `open` false when the user closes the window.
  virtual void Draw(const DebugConsoleSnapshot& snapshot, bool& open) = 0;
};

// The Dear ImGui window "Debug Console".
std::unique_ptr<IDebugConsoleView> MakeImGuiDebugConsoleView();

class DebugConsole : public ServiceComponent {
 public:
  static constexpr size_t kLogLines = 200;

  DebugConsole();
  ~DebugConsole() override;
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  void SetFormManager(const FormManager* forms) { forms_ = forms; }
  void SetEntityManager(const EntityManager* entities) { entities_ = entities; }
  void SetSettingsStore(const SettingsStore* settings) { settings_ = settings; }
  void SetView(std::unique_ptr<IDebugConsoleView> view) { view_ = std::move(view); }
  bool HasView() const { return view_ != nullptr; }

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void Toggle() { visible_ = !visible_; }
  const std::string& ToggleKey() const { return toggleKey_; }
  void SetToggleKey(std::string keyName) { toggleKey_ = std::move(keyName); }
  // Toggles when `keyName` is the toggle key; true when it was.
  bool HandleKey(std::string_view keyName);
  // How the host paces its frames, shown beside the frame time.
  void SetPacing(std::string text) { pacing_ = std::move(text); }

  DebugConsoleSnapshot Snapshot() const;
  // Draws through the view while visible (the host calls it inside its UI frame).
  void Draw();

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  void AttachLog();

  const FormManager* forms_ = nullptr;
  const EntityManager* entities_ = nullptr;
  const SettingsStore* settings_ = nullptr;
  std::unique_ptr<IDebugConsoleView> view_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink<std::mutex>> ring_;
  bool attached_ = false;
  bool visible_ = false;
  std::string toggleKey_ = "`";
  float frameSeconds_ = 0;
  float averageSeconds_ = 0;
  std::string pacing_;
};

}  // namespace platform
