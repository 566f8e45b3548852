#pragma once
// Notification arguments of the loading services: a configuration, a data table or a
// dictionary finished loading, or failed to. Each class is a channel of its own on the
// EventPool; instances come from the ReferencePool (Create) and go back to it after delivery.
// Every notification hands back the caller's user data untouched, so a caller can recognise
// its own load ("is this mine?") with IsUserData.
#include "platform/framework/PooledEventArgs.h"
#include "platform/framework/UserData.h"

#include <string>
#include <utility>

namespace platform {

struct LoadConfigSuccessFields {
  std::string configAssetName;
  float duration = 0;  // seconds from the request to the end of parsing
  UserData userData;
};
class LoadConfigSuccessEventArgs
    : public PooledEventArgs<LoadConfigSuccessEventArgs, LoadConfigSuccessFields> {};

struct LoadConfigFailureFields {
  std::string configAssetName;
  std::string errorMessage;
  UserData userData;
};
class LoadConfigFailureEventArgs
    : public PooledEventArgs<LoadConfigFailureEventArgs, LoadConfigFailureFields> {};

struct LoadDataTableSuccessFields {
  std::string dataTableName;  // the table's full name, e.g. "_Tavelon.DRFood" or "...DRFood.Second"
  std::string dataTableAssetName;
  float duration = 0;
  UserData userData;
};
class LoadDataTableSuccessEventArgs
    : public PooledEventArgs<LoadDataTableSuccessEventArgs, LoadDataTableSuccessFields> {};

struct LoadDataTableFailureFields {
  std::string dataTableName;
  std::string dataTableAssetName;
  std::string errorMessage;
  UserData userData;
};
class LoadDataTableFailureEventArgs
    : public PooledEventArgs<LoadDataTableFailureEventArgs, LoadDataTableFailureFields> {};

struct LoadDictionarySuccessFields {
  std::string dictionaryAssetName;
  float duration = 0;
  UserData userData;
};
class LoadDictionarySuccessEventArgs
    : public PooledEventArgs<LoadDictionarySuccessEventArgs, LoadDictionarySuccessFields> {};

struct LoadDictionaryFailureFields {
  std::string dictionaryAssetName;
  std::string errorMessage;
  UserData userData;
};
class LoadDictionaryFailureEventArgs
    : public PooledEventArgs<LoadDictionaryFailureEventArgs, LoadDictionaryFailureFields> {};

}  // namespace platform
