#include "app/lib/SessionReplay.h"

#include "app/lib/RunLimits.h"
#include "app/lib/SessionRecorder.h"
#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/FileSystem.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace gobble {

namespace {

using nlohmann::json;
using platform::Log;

bool ReadTouch(const json& entry, platform::Touch& out) {
  if (!entry.is_array() || entry.size() != 4 || !entry[0].is_number_integer() ||
      !entry[1].is_number_integer() || !entry[2].is_number() || !entry[3].is_number())
    return false;
  const int phase = entry[1].get<int>();
  if (phase < 0 || phase > static_cast<int>(platform::TouchPhase::Canceled)) return false;
  out.fingerId = entry[0].get<int64_t>();
  out.phase = static_cast<platform::TouchPhase>(phase);
  out.position = glm::vec2(entry[2].get<float>(), entry[3].get<float>());
  return std::isfinite(out.position.x) && std::isfinite(out.position.y);
}

// The raw finger events that give back the recorded touches of a frame: the touch state sees
// every phase in its own frame, so one event per finger and frame is all it took.
void Push(const std::vector<platform::Touch>& touches, platform::TouchState& state) {
  for (const platform::Touch& touch : touches) {
    switch (touch.phase) {
      case platform::TouchPhase::Began:
        state.PushDown(touch.fingerId, touch.position);
        break;
      case platform::TouchPhase::Moved:
        state.PushMove(touch.fingerId, touch.position);
        break;
      case platform::TouchPhase::Ended:
        state.PushUp(touch.fingerId, touch.position);
        break;
      case platform::TouchPhase::Canceled:
        state.PushCancel(touch.fingerId);
        break;
      case platform::TouchPhase::Stationary:
        break;
    }
  }
}

bool InClockRange(int64_t nanos) {
  return nanos >= SessionRecorder::ToNanos(platform::EarliestWallTime()) &&
         nanos <= SessionRecorder::ToNanos(platform::LatestWallTime());
}

std::string ClockRangeText() {
  return "the clock lies outside " + platform::FormatClockTime(platform::EarliestWallTime()) +
         " to " + platform::FormatClockTime(platform::LatestWallTime());
}

}  // namespace

bool SessionReplay::ReadStep(const json& entry, Step& step, std::string& why) {
  const auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return false;
  };
  const auto text = [&entry](const char* key) -> const std::string* {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  if (entry.contains("reboot")) {
    const std::string* kind = text("reboot");
    if (kind == nullptr || (*kind != "restart" && *kind != "kill")) {
      why = "unknown reboot '" + (kind != nullptr ? *kind : entry["reboot"].dump()) + "'";
      return false;
    }
    step.kind = *kind == "kill" ? StepKind::Kill : StepKind::Restart;
    return true;
  }
  if (entry.contains("press")) {
    if (text("press") == nullptr) return fail("a press names no path");
    step.kind = StepKind::Press;
    step.path = *text("press");
    return true;
  }
  if (entry.contains("type")) {
    if (text("type") == nullptr || text("text") == nullptr)
      return fail("a type needs a path and a text");
    step.kind = StepKind::Type;
    step.path = *text("type");
    step.text = *text("text");
    return true;
  }
  if (entry.contains("ads")) {
    const std::string* kind = text("ads");
    if (kind != nullptr && *kind == "reset") {
      step.kind = StepKind::AdsReset;
      return true;
    }
    const std::string* outcome = text("outcome");
    const auto unit = kind != nullptr ? platform::ParseAdUnitKind(*kind) : std::nullopt;
    const auto end = outcome != nullptr ? platform::ParseAdOutcome(*outcome) : std::nullopt;
    if (!unit || !end) return fail("not an ad kind and outcome");
    step.kind = StepKind::Ads;
    step.adKind = *unit;
    step.adOutcome = *end;
    return true;
  }
  if (entry.contains("net")) {
    if (!entry["net"].is_boolean()) return fail("net is true or false");
    step.kind = StepKind::Net;
    step.reachable = entry["net"].get<bool>();
    return true;
  }
  if (entry.contains("killAfter")) {
    const json& saves = entry["killAfter"];
    if (!saves.is_number_integer() || saves.get<int64_t>() < 0 || saves.get<int64_t>() > 1000)
      return fail("killAfter needs 0 to 1000 saves");
    step.kind = StepKind::KillAfter;
    step.saves = saves.get<int>();
    return true;
  }
  step.kind = StepKind::Frame;
  const bool good = entry.contains("dt") && entry["dt"].is_number() && entry.contains("clock") &&
                    entry["clock"].is_number_integer() && entry.contains("touches") &&
                    entry["touches"].is_array();
  if (good) {
    step.dt = entry["dt"].get<double>();
    step.clock = entry["clock"].get<int64_t>();
  }
  if (!good || !(step.dt >= 0.0 && step.dt <= kMaxRunSeconds)) {
    why = "is not a frame (dt of 0 to a week, clock, touches)";
    return false;
  }
  if (!InClockRange(step.clock)) return fail(ClockRangeText());
  for (const json& t : entry["touches"]) {
    platform::Touch touch;
    if (!ReadTouch(t, touch)) return fail("is not a frame (dt, clock, touches)");
    step.touches.push_back(touch);
  }
  return true;
}

bool SessionReplay::Load(const std::string& path, const std::string& dataFolder) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Can not read the recording '{}'.", path);
    return false;
  }
  std::string line;
  int number = 0;
  steps_.clear();
  header_ = json();
  while (std::getline(file, line)) {
    ++number;
    if (line.empty()) continue;
    json entry;
    std::string why;
    if (!platform::ParseJsonBounded(line, entry, why) || !entry.is_object()) {
      Log::Error("Recording '{}' line {} is not a JSON object{}.", path, number,
                 why.empty() ? std::string() : ": " + why);
      return false;
    }
    if (number == 1) {
      const auto version = entry.find("gobbleRecording");
      if (version == entry.end() || !version->is_number_integer() ||
          version->get<int64_t>() != SessionRecorder::kFormatVersion || !entry.contains("seed") ||
          !entry["seed"].is_number_unsigned() || !entry.contains("clock") ||
          !entry["clock"].is_number_integer()) {
        Log::Error("Recording '{}' does not start with a recording header of version {}.", path,
                   SessionRecorder::kFormatVersion);
        return false;
      }
      if (!InClockRange(entry["clock"].get<int64_t>())) {
        Log::Error("Recording '{}' line 1: {}.", path, ClockRangeText());
        return false;
      }
      header_ = std::move(entry);
      continue;
    }
    Step step;
    if (!ReadStep(entry, step, why)) {
      // A frame line's reason reads after its number ("line 3 is not a frame ...").
      Log::Error("Recording '{}' line {}{}{}.", path, number, why.rfind("is ", 0) == 0 ? " " : ": ",
                 why);
      return false;
    }
    steps_.push_back(std::move(step));
  }
  if (header_.is_null()) {
    Log::Error("Recording '{}' is empty.", path);
    return false;
  }

  std::error_code ec;
  if (std::filesystem::exists(dataFolder, ec) && !std::filesystem::is_empty(dataFolder, ec)) {
    Log::Error("The replay needs an empty data folder; '{}' holds files.", dataFolder);
    return false;
  }
  std::string error;
  if (!platform::FileSystem::Local().MakeDirectories(dataFolder, error) ||
      !SessionRecorder::WriteFolder(header_.value("dataFolder", json::object()), dataFolder,
                                    error)) {
    Log::Error("Can not lay out the recorded data folder in '{}': {}", dataFolder, error);
    return false;
  }
  dataFolder_ = dataFolder;
  return true;
}

bool SessionReplay::RunStep(const Step& step) {
  bool acted = false;
  std::string why;
  switch (step.kind) {
    case StepKind::Frame:
      session_->SetClock(SessionRecorder::FromNanos(step.clock));
      current_ = &step.touches;
      session_->RunFrame(step.dt);
      current_ = nullptr;
      ++frames_;
      return true;
    case StepKind::Restart:
      return session_->Restart();
    case StepKind::Kill:
      return session_->Kill();
    case StepKind::Press:
      // The recorded game found the widget here: a replay that does not has gone astray, and
      // says so, but plays on as the recording does.
      if (!session_->PressButton(step.path, acted, why))
        Log::Warning("The replay could not press '{}': {}", step.path, why);
      return true;
    case StepKind::Type:
      if (!session_->TypeText(step.path, step.text, acted, why))
        Log::Warning("The replay could not type into '{}': {}", step.path, why);
      return true;
    case StepKind::Ads:
      session_->ForceAdOutcome(step.adKind, step.adOutcome);
      return true;
    case StepKind::AdsReset:
      session_->ResetAds();
      return true;
    case StepKind::Net:
      session_->SetNetReachable(step.reachable);
      return true;
    case StepKind::KillAfter:
      session_->KillAfterSaves(step.saves);
      return true;
  }
  return true;
}

bool SessionReplay::Run(const std::string& assetRoot) {
  GameOptions options;
  options.dataDir = dataFolder_;
  options.assetRoot = assetRoot;
  options.seed = header_["seed"].get<uint64_t>();
  options.clock = SessionRecorder::FromNanos(header_["clock"].get<int64_t>());
  platform::Language language = platform::Language::Unspecified;
  if (header_.contains("language") && header_["language"].is_string())
    platform::TryParseLanguage(header_["language"].get<std::string>(), language);
  options.deviceLanguage = language;

  session_ = std::make_unique<GameSession>(std::move(options));
  session_->SetTouchSource([this](platform::TouchState& touches) {
    if (current_ != nullptr) Push(*current_, touches);
  });
  if (!session_->Boot()) return false;
  frames_ = 0;
  for (const Step& step : steps_) {
    if (session_->ShouldStop()) break;
    if (!RunStep(step)) return false;
  }
  Log::Info("Replayed {} frames.", frames_);
  return true;
}

}  // namespace gobble
