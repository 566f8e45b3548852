#pragma once
// Registers the form logics and UI helper components of ui/ with the component factory, so
// that form layouts and scenes can name them. The game's component registration calls it.
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterUiFormComponents(platform::ComponentFactory& factory);

}  // namespace gobble
