#pragma once
// Notification arguments of the EntityManager: an entity was shown, could not be shown, or
// was hidden. Each class is a channel of its own on the EventPool; instances come from the
// ReferencePool and go back to it after delivery. Every notification hands back the user
// data given to ShowEntity / HideEntity untouched.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

class ShowEntitySuccessEventArgs : public EventArgsOf<ShowEntitySuccessEventArgs> {
 public:
  static ShowEntitySuccessEventArgs* Create(int id, std::string logicType, std::string assetName,
                                            std::string groupName, float seconds, UserData data) {
    auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
    e->entityId = id;
    e->entityLogicType = std::move(logicType);
    e->entityAssetName = std::move(assetName);
    e->entityGroupName = std::move(groupName);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    entityId = 0;
    entityLogicType.clear();
    entityAssetName.clear();
    entityGroupName.clear();
    duration = 0;
    userData.reset();
  }

  int entityId = 0;
  std::string entityLogicType;
  std::string entityAssetName;
  std::string entityGroupName;
  float duration = 0;  // seconds from the request to the show (0 for a pooled instance)
  UserData userData;
};

class ShowEntityFailureEventArgs : public EventArgsOf<ShowEntityFailureEventArgs> {
 public:
  static ShowEntityFailureEventArgs* Create(int id, std::string logicType, std::string assetName,
                                            std::string groupName, std::string message,
                                            UserData data) {
    auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
    e->entityId = id;
    e->entityLogicType = std::move(logicType);
    e->entityAssetName = std::move(assetName);
    e->entityGroupName = std::move(groupName);
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    entityId = 0;
    entityLogicType.clear();
    entityAssetName.clear();
    entityGroupName.clear();
    errorMessage.clear();
    userData.reset();
  }

  int entityId = 0;
  std::string entityLogicType;
  std::string entityAssetName;
  std::string entityGroupName;
  std::string errorMessage;
  UserData userData;
};

class HideEntityCompleteEventArgs : public EventArgsOf<HideEntityCompleteEventArgs> {
 public:
  static HideEntityCompleteEventArgs* Create(int id, std::string assetName, std::string groupName,
                                             UserData data) {
    auto* e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
    e->entityId = id;
    e->entityAssetName = std::move(assetName);
    e->entityGroupName = std::move(groupName);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    entityId = 0;
    entityAssetName.clear();
    entityGroupName.clear();
    userData.reset();
  }

  int entityId = 0;
  std::string entityAssetName;
  std::string entityGroupName;
  UserData userData;
};

}  // namespace platform
