// The object-tree loader (scenes, form layouts, entity templates) with the platform's
// components registered (render, animation, UI): the bytes are the JSON document.
#include "FuzzSupport.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/render/RenderComponents.h"
#include "platform/uikit/UiComponents.h"

#include <memory>
#include <string>

namespace {

platform::ComponentFactory& Factory() {
  static platform::ComponentFactory factory = [] {
    platform::ComponentFactory made;
    platform::RegisterRenderComponents(made);
    // Animation assets named by a document are never found: nothing is read from disk.
    platform::RegisterAnimComponents(made,
                                     std::make_shared<platform::AnimationAssets>(
                                         [](const std::string&, std::string&, std::string& error) {
                                           error = "no files while fuzzing";
                                           return false;
                                         }));
    platform::RegisterUiComponents(made);
    return made;
  }();
  return factory;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  (void)Factory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::ObjectTreeLoader loader(Factory());
  (void)loader.Parse("Fuzz.json", gobble_fuzz::AsText(data, size));
  return 0;
}
