#pragma once
// Notification arguments of the SceneLoader: a scene asset loaded or failed to, its progress,
// each dependency asset it waited for, and the outcome of an unload. Each class is a channel
// of its own on the EventPool; instances come from the ReferencePool and go back to it after
// delivery. Every notification hands back the caller's user data untouched.
#include "platform/framework/PooledEventArgs.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

struct LoadSceneSuccessFields {
  std::string sceneAssetName;
  float duration = 0;  // seconds from the request to the scene being in place
  UserData userData;
};
class LoadSceneSuccessEventArgs
    : public PooledEventArgs<LoadSceneSuccessEventArgs, LoadSceneSuccessFields> {};

struct LoadSceneFailureFields {
  std::string sceneAssetName;
  // SceneLoader puts the same full sentence here that it logs, scene name included.
  std::string errorMessage;
  UserData userData;
};
class LoadSceneFailureEventArgs
    : public PooledEventArgs<LoadSceneFailureEventArgs, LoadSceneFailureFields> {};

struct LoadSceneUpdateFields {
  std::string sceneAssetName;
  float progress = 0;  // 0 .. 1
  UserData userData;
};
class LoadSceneUpdateEventArgs
    : public PooledEventArgs<LoadSceneUpdateEventArgs, LoadSceneUpdateFields> {};

struct LoadSceneDependencyAssetFields {
  std::string sceneAssetName;
  std::string dependencyAssetName;
  // Already includes the dependency being announced: the first of three arrives as 1 of 3.
  int loadedCount = 0;
  int totalCount = 0;
  UserData userData;
};
class LoadSceneDependencyAssetEventArgs
    : public PooledEventArgs<LoadSceneDependencyAssetEventArgs, LoadSceneDependencyAssetFields> {};

struct UnloadSceneSuccessFields {
  std::string sceneAssetName;
  UserData userData;
};
class UnloadSceneSuccessEventArgs
    : public PooledEventArgs<UnloadSceneSuccessEventArgs, UnloadSceneSuccessFields> {};

struct UnloadSceneFailureFields {
  std::string sceneAssetName;
  UserData userData;
};
class UnloadSceneFailureEventArgs
    : public PooledEventArgs<UnloadSceneFailureEventArgs, UnloadSceneFailureFields> {};

}  // namespace platform
