#pragma once
// Picking a level from a chooser or the number pad: the level is set (and saved), then play
// starts with it from the menu, or the main scene goes back to the menu, which (with
// "Game.SkipMenu" as last set) may go straight on into play.
#include <cstdint>

namespace gobble {

// False (and nothing changes) for a level below 1.
bool PlayLevel(int32_t level);

}  // namespace gobble
