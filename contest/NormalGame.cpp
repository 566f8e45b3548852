/*
 * Sets up the base mode, then requests the current level's scene. The start flag is cleared by
 * Initialize and raised by the game start event.
 */
#include "contest/NormalGame.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/SceneLoader.h"

#include <string>

namespace gobble {

void NormalGame::Initialize() {
  // The base goes first because it subscribes the events; game start then reaches this class
  // through the virtual handler.
  GameBase::Initialize();
  isStart = false;
  const LevelComponent* level = GameEntry::Level();
  platform::SceneLoader* scenes = GameEntry::Scene();
  // Returning here leaves the mode set up and subscribed, only without a level scene.
  if (level == nullptr || scenes == nullptr) {
    platform::Log::Warning("The level scene can not load: the level or scene service is missing.");
    return;
  }
  // A refused or missing name was logged by the path rules; then nothing loads.
  const std::string asset = AssetUtility::GetLevelSceneAsset(level->GetCurrentLevelSceneName());
  if (asset.empty()) return;
  scenes->LoadScene(asset, Constant::AssetPriority::SceneAsset);
}

void NormalGame::Update(float elapseSeconds, float realElapseSeconds) {
  GameBase::Update(elapseSeconds, realElapseSeconds);
}

void NormalGame::OnGameStart(const void* sender, const platform::GameEventArgs& e) {
  GameBase::OnGameStart(sender, e);
  isStart = true;
}

}  // namespace gobble
