#pragma once
// Notifications of the FormManager on the EventPool: a form opened, failed to open, or closed.
// Each class is a channel of its own; instances come from the ReferencePool and go back to it
// after delivery. They carry the caller's user data untouched.
#include "platform/framework/PooledEventArgs.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

class FormLogic;

struct OpenUIFormSuccessFields {
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  float duration = 0;  // seconds from the request to the open
  UserData userData;
};
class OpenUIFormSuccessEventArgs
    : public PooledEventArgs<OpenUIFormSuccessEventArgs, OpenUIFormSuccessFields> {};

struct OpenUIFormFailureFields {
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  bool pauseCoveredUIForm = false;
  std::string errorMessage;
  UserData userData;
};
class OpenUIFormFailureEventArgs
    : public PooledEventArgs<OpenUIFormFailureEventArgs, OpenUIFormFailureFields> {};

struct CloseUIFormCompleteFields {
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  UserData userData;
};
class CloseUIFormCompleteEventArgs
    : public PooledEventArgs<CloseUIFormCompleteEventArgs, CloseUIFormCompleteFields> {};

}  // namespace platform
