#pragma once
// Registers the ads folder's scene components with the object-tree loader's factory.
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterAdsComponents(platform::ComponentFactory& factory);

}  // namespace gobble
