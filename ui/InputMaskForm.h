#pragma once
// A full-screen blocker: while it is open no touch reaches the forms below it (the settlement
// opens it as play ends). It only fades in, as every form does.
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class InputMaskForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "InputMaskForm";
  std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace gobble
