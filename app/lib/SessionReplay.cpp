/*
 * Plays a recording back through a GameSession of its own. Load reads the recording and lays out
 * its data folder; Run then builds a session from the header's seed, clock and language, boots it
 * and feeds it the steps in order through RunStep. The touches of a frame reach the game by way of
 * current_, which the session's touch source reads while that frame runs. Load must have returned
 * true before Run is called, because Run takes the header's fields as already checked.
 */
#include "app/lib/SessionReplay.h"

#include "app/lib/SessionRecorder.h"
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace gobble {

namespace {

using nlohmann::json;
using platform::Log;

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
        // A cancel carries no position, so the recorded one is not used.
        state.PushCancel(touch.fingerId);
        break;
      case platform::TouchPhase::Stationary:
        break;
    }
  }
}

}  // namespace

bool SessionReplay::Load(const std::string& path, const std::string& dataFolder) {
  std::string text;
  std::string error;
  if (!platform::FileSystem::Local().ReadFile(path, text, error)) {
    Log::Error("Can not read the recording '{}'.", path);
    return false;
  }
  RecordingReader reader;
  // The whole recording is parsed before the data folder is touched, so an unreadable one leaves
  // the disk as it was.
  if (!reader.Read(text, path)) return false;
  header_ = reader.Header();
  steps_ = reader.Steps();

  std::error_code ec;
  if (std::filesystem::exists(dataFolder, ec) && !std::filesystem::is_empty(dataFolder, ec)) {
    Log::Error("The replay needs an empty data folder; '{}' holds files.", dataFolder);
    return false;
  }
  // The reader checks only the header's seed and clock. A header without "dataFolder" counts as an
  // empty folder here, and WriteFolder refuses a value that is not an object.
  if (!platform::FileSystem::Local().MakeDirectories(dataFolder, error) ||
      !SessionRecorder::WriteFolder(header_.value("dataFolder", json::object()), dataFolder,
                                    error)) {
    Log::Error("Can not lay out the recorded data folder in '{}': {}", dataFolder, error);
    return false;
  }
  dataFolder_ = dataFolder;
  return true;
}

bool SessionReplay::RunStep(const RecordedStep& step) {
  bool acted = false;
  std::string why;
  switch (step.kind) {
    case RecordedStep::Kind::Frame:
      // Set before the frame runs, so that the game's code sees the recorded time during it.
      session_->SetClock(SessionRecorder::FromNanos(step.clock));
      current_ = &step.touches;
      session_->RunFrame(step.dt);
      // Cleared so that a read of the touches outside a frame, during a reboot for instance, does
      // not get the last frame's fingers again.
      current_ = nullptr;
      ++frames_;
      return true;
    case RecordedStep::Kind::Restart:
      return session_->Restart();
    case RecordedStep::Kind::Kill:
      return session_->Kill();
    case RecordedStep::Kind::Type:
      // Text that cannot be typed is a warning and the replay goes on; of the steps, only a failed
      // restart or kill ends it with false.
      if (!session_->TypeText(step.path, step.text, acted, why))
        Log::Warning("The replay could not type into '{}': {}", step.path, why);
      return true;
    case RecordedStep::Kind::Ads:
      session_->ForceAdOutcome(step.adKind, step.adOutcome);
      return true;
    case RecordedStep::Kind::AdsReset:
      session_->ResetAds();
      return true;
    case RecordedStep::Kind::Net:
      session_->SetNetReachable(step.reachable);
      return true;
    case RecordedStep::Kind::KillAfter:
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
  // Set before Boot, so the source is in place from the first frame. It captures this, so the
  // replay object must stay where it is while the session lives.
  session_->SetTouchSource([this](platform::TouchState& touches) {
    if (current_ != nullptr) Push(*current_, touches);
  });
  if (!session_->Boot()) return false;
  frames_ = 0;
  for (const RecordedStep& step : steps_) {
    // A session that asks to stop ends the replay early, but still as a success.
    if (session_->ShouldStop()) break;
    if (!RunStep(step)) return false;
  }
  Log::Info("Replayed {} frames.", frames_);
  return true;
}

}  // namespace gobble
