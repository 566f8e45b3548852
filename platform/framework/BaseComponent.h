#pragma once
// The framework's base service: the two editor switches and the game speed.
//
// A device or desktop build never runs from the editor, so editor resource mode is false and
// the editor language is Unspecified (none); both are settable for tools and tests. The game
// speed is the engine's time scale: it reads and writes the Time it is attached to (the frame
// loop's), so a speed set here and a time scale set elsewhere (a full-screen ad) are the same
// value. Without a Time attached it keeps the speed itself.
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ServiceComponent.h"

namespace platform {

class Time;

class BaseComponent : public ServiceComponent {
 public:
  // Not owned; it must outlive this service or be detached with nullptr.
  void SetTime(Time* time) { time_ = time; }

  bool EditorResourceMode() const { return editorResourceMode_; }
  void SetEditorResourceMode(bool on) { editorResourceMode_ = on; }
  Language EditorLanguage() const { return editorLanguage_; }
  void SetEditorLanguage(Language language) { editorLanguage_ = language; }

  float GameSpeed() const;
  // A negative or non-finite speed is refused with a Warning.
  void SetGameSpeed(float speed);
  bool IsGamePaused() const { return GameSpeed() <= 0.0f; }
  bool IsNormalGameSpeed() const { return GameSpeed() == 1.0f; }
  void PauseGame() { SetGameSpeed(0.0f); }
  void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

  void Shutdown() override { time_ = nullptr; }

 private:
  Time* time_ = nullptr;
  float speed_ = 1.0f;  // used while no Time is attached
  bool editorResourceMode_ = false;
  Language editorLanguage_ = Language::Unspecified;
};

}  // namespace platform
