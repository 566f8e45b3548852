#include "app/lib/SessionReplay.h"

#include "app/lib/SessionRecorder.h"
#include "platform/engine/Log.h"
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

}  // namespace

bool SessionReplay::Load(const std::string& path, const std::string& dataFolder) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Can not read the recording '{}'.", path);
    return false;
  }
  std::string line;
  int number = 0;
  steps_.clear();
  while (std::getline(file, line)) {
    ++number;
    if (line.empty()) continue;
    const json entry = json::parse(line, nullptr, false);
    if (!entry.is_object()) {
      Log::Error("Recording '{}' line {} is not a JSON object.", path, number);
      return false;
    }
    if (number == 1) {
      if (entry.value("gobbleRecording", 0) != SessionRecorder::kFormatVersion ||
          !entry.contains("seed") || !entry["seed"].is_number_unsigned() ||
          !entry.contains("clock") || !entry["clock"].is_number_integer()) {
        Log::Error("Recording '{}' does not start with a recording header of version {}.", path,
                   SessionRecorder::kFormatVersion);
        return false;
      }
      header_ = entry;
      continue;
    }
    Step step;
    if (entry.contains("reboot")) {
      const std::string kind =
          entry["reboot"].is_string() ? entry["reboot"].get<std::string>() : "";
      if (kind != "restart" && kind != "kill") {
        Log::Error("Recording '{}' line {}: unknown reboot '{}'.", path, number, kind);
        return false;
      }
      step.reboot = true;
      step.kill = kind == "kill";
    } else {
      const bool good = entry.contains("dt") && entry["dt"].is_number() &&
                        entry.contains("clock") && entry["clock"].is_number_integer() &&
                        entry.contains("touches") && entry["touches"].is_array();
      if (good) {
        step.dt = entry["dt"].get<double>();
        step.clock = entry["clock"].get<int64_t>();
      }
      bool touchesGood = good && std::isfinite(step.dt) && step.dt >= 0.0;
      if (touchesGood) {
        for (const json& t : entry["touches"]) {
          platform::Touch touch;
          if (!ReadTouch(t, touch)) touchesGood = false;
          step.touches.push_back(touch);
        }
      }
      if (!touchesGood) {
        Log::Error("Recording '{}' line {} is not a frame (dt, clock, touches).", path, number);
        return false;
      }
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
    if (step.reboot) {
      if (!(step.kill ? session_->Kill() : session_->Restart())) return false;
      continue;
    }
    session_->SetClock(SessionRecorder::FromNanos(step.clock));
    current_ = &step.touches;
    session_->RunFrame(step.dt);
    current_ = nullptr;
    ++frames_;
  }
  Log::Info("Replayed {} frames.", frames_);
  return true;
}

}  // namespace gobble
