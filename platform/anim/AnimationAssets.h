#pragma once
// Where animation files come from: a reader callback that turns an asset name into the file's
// text, and a cache of what was read, so every Animator of one model shares one copy of its
// controller and clips.
//
// Each asset is read once. A missing or broken file gives one Error naming the asset (the
// reader's reason or the parse fault) and a null result, and the failure is remembered, so
// later requests for the same name return null without a second read or Error. A controller
// comes with its clips resolved; a state whose clip fails keeps a null clip (it plays, but
// poses nothing). The cache may be used from several threads (object trees can load off the
// frame thread).
//
// FolderReader is the plain local reader: names must be plain relative names ("a/b.anim.json",
// no "..", no absolute path, no backslash), looked up below the given root folder; any other
// name is refused.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/BoneRig2D.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class AnimationAssets {
 public:
  // Fills `out` with the asset's text and returns true, or returns false with a reason.
  using ReadTextFn =
      std::function<bool(const std::string& assetName, std::string& out, std::string& error)>;

  explicit AnimationAssets(ReadTextFn read);

  static ReadTextFn FolderReader(std::string rootFolder);
  static bool IsPlainRelativeName(std::string_view name);

  std::shared_ptr<const AnimationClip> Clip(const std::string& assetName);
  std::shared_ptr<const AnimatorController> Controller(const std::string& assetName);
  std::shared_ptr<const BoneRig2D> Rig(const std::string& assetName);

  // Forgets every cached asset and failure (files changed on disk, tests).
  void Clear();

 private:
  bool ReadText(std::string_view kind, const std::string& assetName, std::string& text);
  std::shared_ptr<const AnimationClip> ClipLocked(const std::string& assetName);

  ReadTextFn read_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const BoneRig2D>, std::less<>> rigs_;
};

}  // namespace platform
