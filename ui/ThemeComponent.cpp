/*
 * Maps a theme index to a fog colour and decorations, and switches how the main camera clears the
 * screen. No state is kept here: each call looks up the camera, level or scene settings through
 * GameEntry at that moment. Nothing is retried when one of them is absent, so a theme has to be
 * applied once the level scene exists.
 */
#include "ui/ThemeComponent.h"

#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/StringExtension.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/RenderSettings.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/entity/Decorations.h"
#include "presentation/entity/EntityExtension.h"

#include <memory>

namespace gobble {

namespace {

platform::CameraComponent* MainCamera() {
  CameraRigComponent* rig = GameEntry::CameraRig();
  return rig != nullptr ? rig->MainCamera() : nullptr;
}

void SetFogColor(const char* htmlColor) {
  const LevelSceneComponent* levelScene = GameEntry::LevelScene();
  platform::RenderSettings* settings =
      levelScene != nullptr ? levelScene->SceneRenderSettings() : nullptr;
  const auto color = StringExtension::ToColor(htmlColor);
  // A missing scene and a text that is no colour both end here, leaving the fog as it was.
  if (settings == nullptr || !color) {
    platform::Log::Warning("No level scene to colour the fog of.");
    return;
  }
  settings->SetFogColor(*color);
}

void ShowDecorations() {
  platform::EntityManager* entities = GameEntry::Entity();
  if (entities == nullptr) return;
  // Each call makes new data under a new serial id, so applying theme 3 twice asks for decorations
  // twice.
  auto data = std::make_shared<DecorationsData>(EntityExtension::GenerateSerialId(),
                                                ThemeComponent::kDecorationsTypeId, 0);
  data->Position = Constant::BasePoint::Base;
  EntityExtension::ShowDecorations(*entities, std::move(data));
}

}  // namespace

void ThemeComponent::SetLoadingCamera() {
  platform::CameraComponent* camera = MainCamera();
  if (camera == nullptr) {
    platform::Log::Debug("No main camera to set the loading look on.");
    return;
  }
  // Both calls are needed: the background colour shows only while the camera clears to a solid
  // colour.
  camera->SetClearFlags(platform::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void ThemeComponent::SetGamingCamera() {
  platform::CameraComponent* camera = MainCamera();
  if (camera == nullptr) {
    platform::Log::Debug("No main camera to set the play look on.");
    return;
  }
  camera->SetClearFlags(platform::CameraClearFlags::Skybox);
}

int32_t ThemeComponent::GetCurrentTheme() const {
  const LevelComponent* level = GameEntry::Level();
  // The fallback 0 is not a theme, so SetTheme without a level ends in the error branch of
  // ApplyTheme.
  return level != nullptr ? level->GetCurrentThemeIndex() : 0;
}

void ThemeComponent::SetTheme() {
  ApplyTheme(GetCurrentTheme());
}

void ThemeComponent::ApplyTheme(int32_t theme) {
  switch (theme) {
    case 1:
      SetFogColor("#70D6FF");
      break;
    case 2:
      SetFogColor("#BDECFF");
      break;
    case 3:
      SetFogColor("#70D6FF");
      // Independent of the fog: the decorations are requested even when no fog could be coloured.
      ShowDecorations();
      break;
    default:
      platform::Log::Error("THEME");
      break;
  }
}

}  // namespace gobble
