/*
 * Writes a session to a file as JSON lines, and stores or restores the data folder the session
 * started from. Begin opens the file and keeps the header in memory, since the language may be set
 * after it; the first recorded frame, reboot or action, or else End, puts the header out ahead of
 * its own line. The Record methods do nothing while no file is open, so callers need not ask
 * first. ReadFolder and WriteFolder are a pair: what one puts in the header, the other lays out
 * again for a replay.
 */
#include "app/lib/SessionRecorder.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/LocalizationManager.h"

#include <filesystem>
#include <system_error>

namespace gobble {

namespace {

using nlohmann::json;
using platform::Log;

bool IsUtf8(const std::string& bytes) {
  // The strict dump refuses exactly the texts that are not UTF-8.
  try {
    (void)json(bytes).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

}  // namespace

int64_t SessionRecorder::ToNanos(platform::WallTime time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// Goes back to the clock's own tick; where that is coarser than a nanosecond the rest is dropped.
// With ticks of 100 ns, 150 becomes one tick, which ToNanos gives back as 100.
platform::WallTime SessionRecorder::FromNanos(int64_t nanos) {
  return platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::nanoseconds(nanos)));
}

json SessionRecorder::ReadFolder(const std::string& folder) {
  json files = json::object();
  std::error_code ec;
  // A missing folder is a normal start with no saved data and gives an empty object, not an error.
  if (!std::filesystem::is_directory(folder, ec)) return files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The generic form uses forward slashes on every platform, so a recording made on one can be
    // laid out on another.
    const std::string relative = std::filesystem::relative(it->path(), folder, ec).generic_string();
    std::string bytes;
    std::string error;
    if (!platform::FileSystem::Local().ReadFile(it->path().string(), bytes, error)) {
      Log::Warning("The recording leaves out '{}': {}", it->path().string(), error);
      continue;
    }
    if (IsUtf8(bytes)) {
      files[relative] = {{"text", bytes}};
    } else {
      json list = json::array();
      // The loop variable is unsigned so that a byte such as 0xFF is stored as 255; a signed char
      // would give -1, which WriteFolder refuses.
      for (unsigned char c : bytes) list.push_back(static_cast<int>(c));
      files[relative] = {{"bytes", list}};
    }
  }
  return files;
}

// Checks and writes one file at a time, so the files ahead of a refused one stay in the folder
// after a false.
bool SessionRecorder::WriteFolder(const json& files, const std::string& folder,
                                  std::string& error) {
  if (!files.is_object()) {
    error = "the recorded data folder is not an object";
    return false;
  }
  for (const auto& [relative, content] : files.items()) {
    // The names come from a file anyone can edit: nothing may land outside the folder.
    const std::filesystem::path rel(relative);
    bool plain = !rel.empty() && rel.is_relative();
    // Looks at whole path parts: "a/../b" is refused, while a name such as "a..b" passes.
    for (const auto& part : rel)
      if (part == ".." || part == ".") plain = false;
    if (!plain) {
      error = "the recorded file name '" + relative + "' is not a plain relative path";
      return false;
    }
    std::string bytes;
    if (content.is_object() && content.contains("text") && content["text"].is_string()) {
      bytes = content["text"].get<std::string>();
    } else if (content.is_object() && content.contains("bytes") && content["bytes"].is_array()) {
      for (const json& b : content["bytes"]) {
        if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 255) {
          error = "the recorded file '" + relative + "' has a byte out of range";
          return false;
        }
        bytes.push_back(static_cast<char>(b.get<int>()));
      }
    } else {
      error = "the recorded file '" + relative + "' has neither text nor bytes";
      return false;
    }
    const std::string path = folder + "/" + rel.generic_string();
    if (!platform::FileSystem::Local().MakeDirectories(platform::ParentFolder(path), error) ||
        !platform::FileSystem::Local().WriteFileAtomic(path, bytes, false, error))
      return false;
  }
  return true;
}

bool SessionRecorder::Begin(const std::string& path, const std::string& dataFolder, uint64_t seed,
                            platform::WallTime start) {
  path_ = path;
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    Log::Error("Can not write the recording '{}'.", path);
    return false;
  }
  header_ = {{"gobbleRecording", kFormatVersion},
             {"seed", seed},
             {"clock", ToNanos(start)},
             {"dataFolder", ReadFolder(dataFolder)}};
  // Reset here so that a second recording made with the same object gets its own header.
  headerWritten_ = false;
  Log::Info("Recording the session to '{}'.", path);
  return true;
}

void SessionRecorder::WriteHeader() {
  if (headerWritten_) return;
  header_["language"] = platform::LanguageName(language_);
  WriteLine(header_);
  headerWritten_ = true;
}

// The dump has no indent and escapes newlines inside strings, so one record is one line, which is
// what RecordingReader's split at '\n' relies on.
void SessionRecorder::WriteLine(const json& line) {
  if (!file_.is_open()) return;
  // Replacing bad UTF-8 keeps a line writable whatever a setting holds.
  file_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  file_.flush();
}

void SessionRecorder::RecordFrame(const GameApp::FrameInput& input, glm::vec2 screenSize) {
  if (!file_.is_open()) return;
  WriteHeader();
  // The axes are scaled separately: with a design width of 720, x 1080 on a screen 1440 wide is
  // stored as 540. A screen size of 0 keeps the raw position instead of dividing by zero.
  const glm::vec2 scale(
      screenSize.x > 0.0f ? platform::HeadlessBackend::kScreenWidth / screenSize.x : 1.0f,
      screenSize.y > 0.0f ? platform::HeadlessBackend::kScreenHeight / screenSize.y : 1.0f);
  // Stays an empty array when there are no fingers; the reader refuses a frame without it.
  json touches = json::array();
  if (input.touches != nullptr) {
    for (const platform::Touch& touch : input.touches->Touches()) {
      const glm::vec2 at = touch.position * scale;
      touches.push_back({touch.fingerId, static_cast<int>(touch.phase), at.x, at.y});
    }
  }
  WriteLine({{"dt", input.delta}, {"clock", ToNanos(input.clock)}, {"touches", touches}});
}

void SessionRecorder::RecordReboot(bool kill) {
  if (!file_.is_open()) return;
  WriteHeader();
  WriteLine({{"reboot", kill ? "kill" : "restart"}});
}

void SessionRecorder::RecordAction(const json& action) {
  if (!file_.is_open()) return;
  WriteHeader();
  WriteLine(action);
}

void SessionRecorder::End() {
  if (!file_.is_open()) return;
  // A session that ended before its first frame still gets its header, and so can be read back as
  // a recording with no steps.
  WriteHeader();
  file_.close();
}

}  // namespace gobble
