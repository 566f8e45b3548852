#pragma once
// The few facts about the running game that pacing, pop-ups and ads ask for: the displayed
// level, the current and the highest unlocked food, whether a game is running, whether a
// touch began this frame, and the door through which a pop-up form opens. The default probe
// reads them from the components through GameEntry; tests and tools put their own in place
// (SetPlayProbe on the components that ask).
//
#include <cstdint>
#include <memory>

namespace gobble {

class PlayProbe {
 public:
  virtual ~PlayProbe() = default;

  virtual int32_t ShowPlayerLevel() const;
  virtual int32_t CurrentFoodId() const;
  // The highest id whose lock-list entry is 1; 1 when the list is empty.
  virtual int32_t MaxUnlockFoodId() const;
  virtual bool IsGameStart() const;
  // A first finger went down this frame, not over a UI element.
  virtual bool TouchEnter() const;
  // The player is at the bare HUD: the main form is open and nothing covers it (no form of
  // the pop-up or top groups is open or loading).
  virtual bool IsHudBare() const;
  // Opens the form with this UIFormId, without user data.
  virtual void OpenUIForm(int32_t formId) const;

  // The probe every component uses until given another.
  static std::shared_ptr<const PlayProbe> Default();
};

}  // namespace gobble
