#pragma once
// The half-second cover before a scene change, shared by the menu, main and end procedures:
// from the first update after a change was asked for, game time is added up; that first
// update opens the scene-change form, and once the sum reaches 0.5 s the procedure changes
// scene (on that very update when a long frame gets there at once).
namespace gobble::SceneChangeCover {

inline constexpr float kCoverSeconds = 0.5f;

// Adds `elapsed` to `changeStartSeconds`, opens the scene-change form on the first call
// (`changeStart` false), and returns true once the cover is over.
bool Tick(bool& changeStart, float& changeStartSeconds, float elapsed);

}  // namespace gobble::SceneChangeCover
