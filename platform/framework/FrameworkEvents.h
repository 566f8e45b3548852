/*
 * Carries the outcome of a load from a loading service to its listeners. In each class Create
 * takes an instance and assigns all its fields, and Clear puts the same fields back to empty, so a
 * reused instance shows nothing of an earlier load. A field added to a class therefore has to be
 * added to both. Success classes carry a duration, failure classes a message, and both carry the
 * names needed to tell which load ended.
 */
#pragma once
// Notification arguments of the loading services: a configuration, a data table or a
// dictionary finished loading, or failed to. Each class is a channel of its own on the
// EventPool; instances come from the ReferencePool (Create) and go back to it after delivery.
// Every notification hands back the caller's user data untouched, so a caller can recognise
// its own load ("is this mine?") with IsUserData.
#include "platform/framework/EventPool.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

class LoadConfigSuccessEventArgs : public EventArgsOf<LoadConfigSuccessEventArgs> {
 public:
  // Strings and user data are taken by value and moved in, so a caller that passes temporaries or
  // moved values pays for no copy.
  static LoadConfigSuccessEventArgs* Create(std::string assetName, float seconds, UserData data) {
    auto* e = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
    e->configAssetName = std::move(assetName);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  // Resetting userData matters most: otherwise an instance waiting in the pool would hold on to
  // the caller's data.
  void Clear() override {
    configAssetName.clear();
    duration = 0;
    userData.reset();
  }

  std::string configAssetName;
  float duration = 0;  // seconds from the request to the end of parsing
  UserData userData;
};

// Has no duration; errorMessage takes its place. A listener that wants both outcomes has to
// subscribe to this class and to the success class.
class LoadConfigFailureEventArgs : public EventArgsOf<LoadConfigFailureEventArgs> {
 public:
  static LoadConfigFailureEventArgs* Create(std::string assetName, std::string message,
                                            UserData data) {
    auto* e = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
    e->configAssetName = std::move(assetName);
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    configAssetName.clear();
    errorMessage.clear();
    userData.reset();
  }

  std::string configAssetName;
  std::string errorMessage;
  UserData userData;
};

class LoadDataTableSuccessEventArgs : public EventArgsOf<LoadDataTableSuccessEventArgs> {
 public:
  // The table name comes before the asset name. Both are plain strings, so swapped arguments would
  // compile without complaint.
  static LoadDataTableSuccessEventArgs* Create(std::string tableName, std::string assetName,
                                               float seconds, UserData data) {
    auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
    e->dataTableName = std::move(tableName);
    e->dataTableAssetName = std::move(assetName);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    dataTableName.clear();
    dataTableAssetName.clear();
    duration = 0;
    userData.reset();
  }

  std::string dataTableName;  // the table's full name, e.g. "_Tavelon.DRFood" or "...DRFood.Second"
  std::string dataTableAssetName;
  float duration = 0;
  UserData userData;
};

// Carries the same two names as the success class, so a listener can match a failure to its table
// without looking at the user data.
class LoadDataTableFailureEventArgs : public EventArgsOf<LoadDataTableFailureEventArgs> {
 public:
  // Three strings in a row: table name, asset name, message. The compiler can not catch a wrong
  // order.
  static LoadDataTableFailureEventArgs* Create(std::string tableName, std::string assetName,
                                               std::string message, UserData data) {
    auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
    e->dataTableName = std::move(tableName);
    e->dataTableAssetName = std::move(assetName);
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    dataTableName.clear();
    dataTableAssetName.clear();
    errorMessage.clear();
    userData.reset();
  }

  std::string dataTableName;
  std::string dataTableAssetName;
  std::string errorMessage;
  UserData userData;
};

// Has the same shape as the configuration success class but is a type of its own, so dictionary
// listeners are not called for configurations.
class LoadDictionarySuccessEventArgs : public EventArgsOf<LoadDictionarySuccessEventArgs> {
 public:
  // The caller measures seconds; nothing is timed here.
  static LoadDictionarySuccessEventArgs* Create(std::string assetName, float seconds,
                                                UserData data) {
    auto* e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
    e->dictionaryAssetName = std::move(assetName);
    e->duration = seconds;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    dictionaryAssetName.clear();
    duration = 0;
    userData.reset();
  }

  std::string dictionaryAssetName;
  float duration = 0;
  UserData userData;
};

class LoadDictionaryFailureEventArgs : public EventArgsOf<LoadDictionaryFailureEventArgs> {
 public:
  static LoadDictionaryFailureEventArgs* Create(std::string assetName, std::string message,
                                                UserData data) {
    auto* e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
    e->dictionaryAssetName = std::move(assetName);
    e->errorMessage = std::move(message);
    e->userData = std::move(data);
    return e;
  }
  // Clears exactly the three fields that Create fills.
  void Clear() override {
    dictionaryAssetName.clear();
    errorMessage.clear();
    userData.reset();
  }

  std::string dictionaryAssetName;
  std::string errorMessage;
  UserData userData;
};

}  // namespace platform
