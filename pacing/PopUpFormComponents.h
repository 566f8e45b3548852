#pragma once
// Registers the pop-up forms (full kcal, sale, role unlock, the three buff offers, the offline
// kcal offer) with the component factory, with the layout fields each binds.
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterPopUpFormComponents(platform::ComponentFactory& factory);

}  // namespace gobble
