#pragma once
// Records a play session so that a headless run can play it back exactly (SessionReplay).
//
// The file is JSON lines. The first line is the header: {"gobbleRecording": 1, "seed",
// "clock" (the starting wall clock, nanoseconds since the epoch), "language", "dataFolder"
// (every file of the data folder before the game booted: {"text": ...} or, for bytes that
// are not UTF-8, {"bytes": [...]})}. Then one line per frame: {"dt" (real seconds), "clock"
// (the wall clock the frame ran at), "touches" ([finger, phase, x, y] per finger of the
// frame, positions in the 720 x 1280 design space)}, and {"reboot": "restart"|"kill"} where
// the session was restarted or killed. What a script does besides its fingers (its clicks are
// fingers too) comes between the frames, where it happened: {"type": PATH, "text": TEXT} into
// an open form's field, {"ads": KIND, "outcome": OUTCOME} or {"ads": "reset"},
// {"net": true|false}, {"killAfter": N} (saves).
//
// Promises: Begin reads the data folder before anything changes it; every line is flushed to
// the file as it is written, so a session that ends badly still leaves a playable record.
#include "app/lib/GameApp.h"
#include "app/lib/RecordingReader.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <string>

namespace gobble {

class SessionRecorder {
 public:
  static constexpr int kFormatVersion = kRecordingFormatVersion;

  // False with an Error line when the file cannot be written.
  bool Begin(const std::string& path, const std::string& dataFolder, uint64_t seed,
             platform::WallTime start);
  // The device language of the session (written with the header, before the first frame).
  void SetLanguage(platform::Language language) { language_ = language; }
  void RecordFrame(const GameApp::FrameInput& input, glm::vec2 screenSize);
  void RecordReboot(bool kill);
  // One of the actions between frames (see above).
  void RecordAction(const nlohmann::json& action);
  void End();
  bool IsRecording() const { return file_.is_open(); }

  // Wall-clock times as the file keeps them: nanoseconds since the epoch.
  static int64_t ToNanos(platform::WallTime time);
  static platform::WallTime FromNanos(int64_t nanos);

  // Every file under `folder`, by path relative to it, as the header stores it.
  static nlohmann::json ReadFolder(const std::string& folder);
  // Writes what ReadFolder read into `folder`. False with the reason.
  static bool WriteFolder(const nlohmann::json& files, const std::string& folder,
                          std::string& error);

 private:
  void WriteHeader();
  void WriteLine(const nlohmann::json& line);

  std::ofstream file_;
  std::string path_;
  nlohmann::json header_;
  platform::Language language_ = platform::Language::Unspecified;
  bool headerWritten_ = false;
};

}  // namespace gobble
