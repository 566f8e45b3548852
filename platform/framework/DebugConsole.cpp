/*
 * Gathers frame times, recent log lines, loaded forms, entities and settings into a snapshot and
 * shows it in an ImGui window. Update keeps the timing and hooks a ring buffer into the logger;
 * Draw takes a snapshot only while the console is visible and passes it to the view. The view
 * signals a closed window through a bool, and Draw then hides the console. Shutdown unhooks the
 * buffer, and the destructor calls it.
 */
#include "platform/framework/DebugConsole.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/SettingsStore.h"

#include <fmt/format.h>
#include <imgui.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {

namespace {

// The framework log's console logger (Log.cpp names it so).
constexpr const char* kLoggerName = "gobble";

class ImGuiDebugConsoleView : public IDebugConsoleView {
 public:
  void Draw(const DebugConsoleSnapshot& s, bool& open) override {
    // Inside the picture even on a small window.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    // Leaves 10 pixels on each side: a 400 pixel wide display gives 380, a 1920 pixel one the full
    // 520. Applied on first use only, so a size the user chose is kept.
    ImGui::SetNextWindowSize(
        ImVec2(std::min(520.0f, display.x - 20.0f), std::min(640.0f, display.y - 20.0f)),
        ImGuiCond_FirstUseEver);
    // ImGui requires End for every Begin, even when Begin returns false for a collapsed window.
    if (!ImGui::Begin("Debug Console", &open)) {
      ImGui::End();
      return;
    }
    ImGui::Text("Frame %.2f ms (average %.2f ms, %.0f fps)", s.frameMilliseconds,
                s.averageMilliseconds,
                s.averageMilliseconds > 0 ? 1000.0f / s.averageMilliseconds : 0.0f);
    if (!s.pacing.empty()) ImGui::Text("Pacing: %s", s.pacing.c_str());
    if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) {
      ImGui::BeginChild("log", ImVec2(0, 220), true);
      // Printed unformatted, since a log line may contain '%'.
      for (const std::string& line : s.log) ImGui::TextUnformatted(line.c_str());
      // Follows new lines only when the list is already at the bottom, so a reader who has
      // scrolled up keeps their place.
      if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
      ImGui::EndChild();
    }
    if (ImGui::CollapsingHeader("Forms", ImGuiTreeNodeFlags_DefaultOpen))
      for (const std::string& form : s.forms) ImGui::BulletText("%s", form.c_str());
    if (ImGui::CollapsingHeader("Entities"))
      for (const std::string& entity : s.entities) ImGui::BulletText("%s", entity.c_str());
    if (ImGui::CollapsingHeader("Settings")) {
      for (const auto& [key, value] : s.settings.items()) {
        // dump() would put quotes around a string, so strings are taken as they are.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        ImGui::Text("%s = %s", key.c_str(), text.c_str());
      }
    }
    ImGui::End();
  }
};

}  // namespace

std::unique_ptr<IDebugConsoleView> MakeImGuiDebugConsoleView() {
  return std::make_unique<ImGuiDebugConsoleView>();
}

// The buffer exists before it is attached, so Snapshot can read it at any time and finds no lines
// at first.
DebugConsole::DebugConsole()
    : ring_(std::make_shared<spdlog::sinks::ringbuffer_sink<std::mutex>>(kLogLines)) {
  ring_->set_pattern("%H:%M:%S.%e %l %v");
}

DebugConsole::~DebugConsole() {
  Shutdown();
}

void DebugConsole::AttachLog() {
  // Update calls this every frame; the flag keeps the buffer from being added twice, which would
  // double each line.
  if (attached_) return;
  // The logger appears with the first line the log prints; until then there is nothing to show.
  if (auto logger = spdlog::get(kLoggerName)) {
    logger->sinks().push_back(ring_);
    attached_ = true;
  }
}

// True tells the caller that the key was used here.
bool DebugConsole::HandleKey(std::string_view keyName) {
  if (keyName != toggleKey_) return false;
  Toggle();
  return true;
}

DebugConsoleSnapshot DebugConsole::Snapshot() const {
  DebugConsoleSnapshot s;
  s.frameMilliseconds = frameSeconds_ * 1000.0f;
  s.averageMilliseconds = averageSeconds_ * 1000.0f;
  s.pacing = pacing_;
  s.log = ring_->last_formatted();
  // The formatted lines carry their line ending, which would show as extra blank space in the
  // list.
  for (std::string& line : s.log)
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (forms_ != nullptr) {
    for (const FormLogic* form : forms_->GetAllLoadedUIForms())
      s.forms.push_back(fmt::format("{} {} ({}){}", form->SerialId(), form->AssetName(),
                                    form->GroupName(), form->Visible() ? "" : " hidden"));
  }
  if (entities_ != nullptr) {
    // An id whose entity can not be found is skipped.
    for (int id : entities_->GetAllLoadedEntityIds())
      if (const EntityLogic* entity = entities_->GetEntity(id))
        s.entities.push_back(
            fmt::format("{} {} ({})", id, entity->EntityAssetName(), entity->EntityGroupName()));
  }
  if (settings_ != nullptr) s.settings = settings_->GetAllSettings();
  return s;
}

void DebugConsole::Draw() {
  if (!visible_ || !view_) return;
  // Starts true on each draw, so only a close during this frame hides the console.
  bool open = true;
  view_->Draw(Snapshot(), open);
  if (!open) visible_ = false;
}

void DebugConsole::Update(float /*elapsed*/, float realElapsed) {
  AttachLog();
  // The first frame seeds the average, which would otherwise climb slowly from zero. Later frames
  // move it by a sixtieth of the difference: 0.016 s with a frame of 0.076 s becomes 0.017 s.
  frameSeconds_ = realElapsed;
  // An exponential average over about sixty frames.
  averageSeconds_ = averageSeconds_ <= 0
                        ? realElapsed
                        : averageSeconds_ + (realElapsed - averageSeconds_) / 60.0f;
}

// Does nothing when called again, so an explicit call before the destructor is fine. The logger is
// looked up anew because it may be gone by now.
void DebugConsole::Shutdown() {
  if (!attached_) return;
  attached_ = false;
  if (auto logger = spdlog::get(kLoggerName)) {
    auto& sinks = logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), ring_), sinks.end());
  }
}

}  // namespace platform
