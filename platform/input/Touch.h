#pragma once
// One finger as the game reads it in a frame: its id, what it did since the previous frame,
// where it is and how far it moved. Positions are screen pixels with the origin at the
// bottom-left of the game's picture, y pointing up (DesignSpace maps them to 720 x 1280).
#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>

namespace platform {

enum class TouchPhase : uint8_t {
  Began,       // went down in this frame
  Moved,       // down, and moved since the previous frame
  Stationary,  // down, and did not move since the previous frame
  Ended,       // lifted in this frame
  Canceled,    // lost in this frame (focus loss, the system took it)
};

// "Began", "Moved", ... for logs and test names.
std::string_view TouchPhaseName(TouchPhase phase);

struct Touch {
  using FingerId = int64_t;

  FingerId fingerId = 0;
  TouchPhase phase = TouchPhase::Canceled;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};

  // Still on the screen after this frame (not lifted, not lost).
  bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace platform
