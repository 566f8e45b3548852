/*
 * Defines six payload classes that share one pattern. Create acquires an instance, fills it and
 * returns a raw pointer, which SceneLoader passes straight to EventPool::Fire. Clear undoes what
 * Create set, and ReferencePool::Release calls it before the instance is kept for reuse. A field
 * added to a class must therefore be set in Create and reset in Clear, or a value from one
 * notification could turn up in a later one.
 */
#pragma once
// Notification arguments of the SceneLoader: a scene asset loaded or failed to, its progress,
// each dependency asset it waited for, and the outcome of an unload. Each class is a channel
// of its own on the EventPool; instances come from the ReferencePool and go back to it after
// delivery. Every notification hands back the caller's user data untouched.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

class LoadSceneSuccessEventArgs : public EventArgsOf<LoadSceneSuccessEventArgs> {
 public:
  // The arguments come by value and are moved on, so a caller that is done with its user data can
  // hand it over without a copy.
  static LoadSceneSuccessEventArgs* Create(std::string assetName, float seconds, UserData data) {
    auto* e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    duration = 0;
    // Reset on release, so that an idle instance in the pool does not hold on to the caller's
    // data.
    userData.reset();
  }

  std::string sceneAssetName;
  float duration = 0;  // seconds from the request to the scene being in place
  UserData userData;
};

class LoadSceneFailureEventArgs : public EventArgsOf<LoadSceneFailureEventArgs> {
 public:
  static LoadSceneFailureEventArgs* Create(std::string assetName, std::string message,
                                           UserData data) {
    auto* e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    errorMessage.clear();
    userData.reset();
  }

  std::string sceneAssetName;
  // SceneLoader puts the same full sentence here that it logs, scene name included.
  std::string errorMessage;
  UserData userData;
};

// With two dependencies SceneLoader sends 0, 1/3, 2/3 and 1; the last step is the building of the
// objects.
class LoadSceneUpdateEventArgs : public EventArgsOf<LoadSceneUpdateEventArgs> {
 public:
  static LoadSceneUpdateEventArgs* Create(std::string assetName, float progressValue,
                                          UserData data) {
    auto* e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->progress = progressValue;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    progress = 0;
    userData.reset();
  }

  std::string sceneAssetName;
  float progress = 0;  // 0 .. 1
  UserData userData;
};

class LoadSceneDependencyAssetEventArgs : public EventArgsOf<LoadSceneDependencyAssetEventArgs> {
 public:
  static LoadSceneDependencyAssetEventArgs* Create(std::string assetName, std::string dependency,
                                                   int loaded, int total, UserData data) {
    auto* e = ReferencePool::Acquire<LoadSceneDependencyAssetEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->dependencyAssetName = std::move(dependency);
    e->loadedCount = loaded;
    e->totalCount = total;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    dependencyAssetName.clear();
    loadedCount = 0;
    totalCount = 0;
    userData.reset();
  }

  std::string sceneAssetName;
  std::string dependencyAssetName;
  // Already includes the dependency being announced: the first of three arrives as 1 of 3.
  int loadedCount = 0;
  int totalCount = 0;
  UserData userData;
};

// SceneLoader creates it after the name has left its list of loaded scenes.
class UnloadSceneSuccessEventArgs : public EventArgsOf<UnloadSceneSuccessEventArgs> {
 public:
  static UnloadSceneSuccessEventArgs* Create(std::string assetName, UserData data) {
    auto* e = ReferencePool::Acquire<UnloadSceneSuccessEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    userData.reset();
  }

  std::string sceneAssetName;
  UserData userData;
};

// Carries no reason; SceneLoader writes that to the log as a Warning.
class UnloadSceneFailureEventArgs : public EventArgsOf<UnloadSceneFailureEventArgs> {
 public:
  static UnloadSceneFailureEventArgs* Create(std::string assetName, UserData data) {
    auto* e = ReferencePool::Acquire<UnloadSceneFailureEventArgs>();
    e->sceneAssetName = std::move(assetName);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    sceneAssetName.clear();
    userData.reset();
  }

  std::string sceneAssetName;
  UserData userData;
};

}  // namespace platform
