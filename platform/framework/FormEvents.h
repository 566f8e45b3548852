/*
 * Carries the outcome of opening or closing a UI form to the handlers subscribed to the matching
 * EventId(). The firing side builds a record with Create and passes it to EventPool::Fire, which
 * owns it from then on. EventPool::Update hands it to the handlers as a const base reference and
 * releases it after the last one, so a handler copies what it wants to keep instead of storing a
 * pointer to the record.
 */
#pragma once
// Notifications of the FormManager on the EventPool: a form opened, failed to open, or closed.
// Each class is a channel of its own; instances come from the ReferencePool and go back to it
// after delivery. They carry the caller's user data untouched.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

class FormLogic;

class OpenUIFormSuccessEventArgs : public EventArgsOf<OpenUIFormSuccessEventArgs> {
 public:
  static OpenUIFormSuccessEventArgs* Create(int id, std::string asset, std::string group,
                                            float seconds, UserData data) {
    // Acquire may hand back a used instance, so each field is assigned here. A new field needs a
    // line both here and in Clear, or it could show a value from an earlier event.
    auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    e->serialId = id;
    e->uiFormAssetName = std::move(asset);
    e->uiGroupName = std::move(group);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    duration = 0;
    // Lets go of the caller's data now, so that an idle instance does not hold on to it.
    userData.reset();
  }

  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  float duration = 0;  // seconds from the request to the open
  UserData userData;
};

class OpenUIFormFailureEventArgs : public EventArgsOf<OpenUIFormFailureEventArgs> {
 public:
  static OpenUIFormFailureEventArgs* Create(int id, std::string asset, std::string group,
                                            bool pauseCovered, std::string message, UserData data) {
    auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    e->serialId = id;
    e->uiFormAssetName = std::move(asset);
    e->uiGroupName = std::move(group);
    e->pauseCoveredUIForm = pauseCovered;
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    pauseCoveredUIForm = false;
    errorMessage.clear();
    userData.reset();
  }

  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  bool pauseCoveredUIForm = false;
  std::string errorMessage;
  UserData userData;
};

// The event waits in the queue, so the form may be gone when handlers run: the record identifies
// it by id and names held by value, not by a pointer.
class CloseUIFormCompleteEventArgs : public EventArgsOf<CloseUIFormCompleteEventArgs> {
 public:
  static CloseUIFormCompleteEventArgs* Create(int id, std::string asset, std::string group,
                                              UserData data) {
    auto* e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
    e->serialId = id;
    e->uiFormAssetName = std::move(asset);
    e->uiGroupName = std::move(group);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    userData.reset();
  }

  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  UserData userData;
};

}  // namespace platform
