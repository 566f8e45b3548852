#pragma once
// What a ResourceLoader request calls back, and the guard that keeps those calls away from a
// service that is gone.
#include "platform/framework/UserData.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

struct LoadAssetCallbacks {
  // assetName as requested, the whole file, seconds from request to completion, user data.
  std::function<void(const std::string& assetName, const std::string& data, float duration,
                     const UserData& userData)>
      success;
  std::function<void(const std::string& assetName, const std::string& errorMessage,
                     const UserData& userData)>
      failure;
};

// Guards the callbacks a service hands to the loader: a load that completes after the service
// is gone (or after Revoke) is dropped, and the service is never touched. A service keeps one
// as a member:
//   loader_->LoadAsset(name, priority, guard_.Callbacks(
//       [this](const std::string& n, const std::string& data, float seconds, const UserData& ud) {
//         OnLoaded(n, data, seconds, ud);
//       },
//       [this](const std::string& n, const std::string& message, const UserData& ud) {
//         Fail(n, message, ud);
//       }));
class LoadGuard {
 public:
  template <class Success, class Failure>
  LoadAssetCallbacks Callbacks(Success success, Failure failure) const {
    LoadAssetCallbacks callbacks;
    callbacks.success = [alive = std::weak_ptr<char>(alive_), success = std::move(success)](
                            const std::string& assetName, const std::string& data, float duration,
                            const UserData& userData) {
      if (!alive.expired()) success(assetName, data, duration, userData);
    };
    callbacks.failure = [alive = std::weak_ptr<char>(alive_), failure = std::move(failure)](
                            const std::string& assetName, const std::string& errorMessage,
                            const UserData& userData) {
      if (!alive.expired()) failure(assetName, errorMessage, userData);
    };
    return callbacks;
  }
  // Drops every load still under way; later ones are guarded afresh.
  void Revoke() { alive_ = std::make_shared<char>(); }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
