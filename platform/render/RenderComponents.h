#pragma once
// Registers the render library's scene components with a ComponentFactory, so object-tree
// files can name them with their fields: "MeshRenderer", "Camera", "Light", "RenderSettings",
// "ParticleSystem", "VirtualCamera" and "CameraBrain" (each header lists its fields).
namespace platform {

class ComponentFactory;

void RegisterRenderComponents(ComponentFactory& factory);

}  // namespace platform
