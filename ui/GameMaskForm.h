#pragma once
// A full-screen mask over the game, with no behaviour of its own; nothing in the game opens it
// yet.
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class GameMaskForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "GameMaskForm";
  std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace gobble
