#pragma once
// Notification arguments of the EntityManager: an entity was shown, could not be shown, or
// was hidden. Each class is a channel of its own on the EventPool; instances come from the
// ReferencePool and go back to it after delivery. Every notification hands back the user
// data given to ShowEntity / HideEntity untouched.
#include "platform/framework/PooledEventArgs.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

struct ShowEntitySuccessFields {
  int entityId = 0;
  std::string entityLogicType;
  std::string entityAssetName;
  std::string entityGroupName;
  float duration = 0;  // seconds from the request to the show (0 for a pooled instance)
  UserData userData;
};
class ShowEntitySuccessEventArgs
    : public PooledEventArgs<ShowEntitySuccessEventArgs, ShowEntitySuccessFields> {};

struct ShowEntityFailureFields {
  int entityId = 0;
  std::string entityLogicType;
  std::string entityAssetName;
  std::string entityGroupName;
  std::string errorMessage;
  UserData userData;
};
class ShowEntityFailureEventArgs
    : public PooledEventArgs<ShowEntityFailureEventArgs, ShowEntityFailureFields> {};

struct HideEntityCompleteFields {
  int entityId = 0;
  std::string entityAssetName;
  std::string entityGroupName;
  UserData userData;
};
class HideEntityCompleteEventArgs
    : public PooledEventArgs<HideEntityCompleteEventArgs, HideEntityCompleteFields> {};

}  // namespace platform
