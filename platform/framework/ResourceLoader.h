#pragma once
// Loads asset files (text or bytes) asynchronously from the asset root folder.
//
// Asset names follow the path rules: "Assets/GameMain/DataTables/Food.txt" is the file
// <root>/GameMain/DataTables/Food.txt. Only plain relative names under "Assets/" are accepted:
// a name with "." or ".." segments, empty segments, a leading "/", backslashes or control
// characters (NUL included) is refused with a Warning, nothing is read, and the failure
// callback fires.
//
// Promises:
// - callbacks never run inside LoadAsset: every request completes in a later Update, higher
//   priority first and in request order for equal priority, at most MaxLoadsPerFrame a frame;
//   a request made by a callback waits for the next Update;
// - exactly one of the two callbacks runs for every request, unless the loader shuts down
//   first (pending requests are then dropped without callbacks);
// - variants: with CurrentVariant "zh-cn", the asset "Dir/Name.ext" is read from the file
//   "Dir/Name.zh-cn.ext" when that file exists, else from "Dir/Name.ext" (a name without an
//   extension looks for "Name.zh-cn"); callbacks always receive the name that was asked for.
//
// All file access goes through FileAccess, so a file layer of the platform (for example
// browser storage) can take over by calling SetFileAccess.
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class ResourceLoader : public ServiceComponent {
 public:
  // The one place where the loader touches files. `read` fills `out` with the whole file or
  // returns false with a reason in `error`; `exists` tells whether a regular file is there.
  struct FileAccess {
    std::function<bool(const std::string& path, std::string& out, std::string& error)> read;
    std::function<bool(const std::string& path)> exists;
  };
  // Plain files on the local disk.
  static FileAccess LocalFiles();

  ResourceLoader() = default;
  explicit ResourceLoader(std::string assetRoot) { SetAssetRoot(std::move(assetRoot)); }

  // The folder that "Assets/" stands for. Trailing slashes are dropped.
  void SetAssetRoot(std::string assetRoot);
  const std::string& AssetRoot() const { return root_; }

  void SetFileAccess(FileAccess access) { files_ = std::move(access); }

  // "zh-cn", "en-us", or empty for none. A variant must be letters, digits, '-' or '_';
  // anything else is refused with a Warning and the current variant stays.
  bool SetCurrentVariant(std::string variant);
  const std::string& CurrentVariant() const { return variant_; }

  // Queues a load. The callbacks run in a later Update (see above).
  void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                 UserData userData = {});

  // True when the name is valid and its file (or its variant's) exists.
  bool HasAsset(std::string_view assetName) const;

  // Maps a valid asset name to its file path (without the variant); false with a reason when
  // the name is refused.
  bool ResolveAssetPath(std::string_view assetName, std::string& path, std::string& why) const;

  // Loads completed per Update; 0 means no limit.
  void SetMaxLoadsPerFrame(size_t count) { maxPerFrame_ = count; }
  size_t MaxLoadsPerFrame() const { return maxPerFrame_; }
  size_t LoadingAssetCount() const { return pending_.size(); }

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override { pending_.clear(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Request {
    std::string assetName;
    LoadAssetCallbacks callbacks;
    UserData userData;
    Clock::time_point requested;
    uint64_t update = 0;  // the Update count when requested: eligible from the next one
  };

  void Complete(Request& request);
  std::string VariantPath(const std::string& path) const;

  std::string root_;
  std::string variant_;
  FileAccess files_ = LocalFiles();
  // Ordered by (-priority, sequence): the first eligible entry is the one to load next.
  std::map<std::pair<int64_t, uint64_t>, Request> pending_;
  uint64_t sequence_ = 0;
  uint64_t updates_ = 0;
  size_t maxPerFrame_ = 32;
};

}  // namespace platform
