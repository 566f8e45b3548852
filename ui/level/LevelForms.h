#pragma once
// Registers the level chooser, the number pad, the debug form, the hidden opener and the
// chooser's list pieces with the component factory.
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterLevelForms(platform::ComponentFactory& factory);

}  // namespace gobble
