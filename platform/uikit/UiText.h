#pragma once
// A text label on a canvas ("Text" in layouts): UTF-8 text in the fonts of the UI's font set
// (each character from the first font that has it, a box when none does), laid out in the
// object's rectangle with an alignment, optional word wrapping, a colour, and an outline or
// drop shadow for legibility over the scene, and optionally kept to one line that ends in "…"
// when the text is too wide for it. Sizes are design units.
#include "platform/uikit/Graphic.h"
#include "platform/uikit/TextLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace platform {

class UiText : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Text";
  std::string_view TypeName() const override { return kTypeName; }

  std::string text;
  float fontSize = 32.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;          // off: lines run past the rectangle's width
  bool ellipsis = false;     // on: one line, cut to the width with "…" (see TextLayout)
  float lineSpacing = 1.0f;  // times the font's line height

  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 2.0f;  // design units
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 shadowOffset{2.0f, -2.0f};  // design units

  // The last layout, kept by the renderer so unchanged labels are not laid out again.
  TextLayoutCache layoutCache;
};

}  // namespace platform
