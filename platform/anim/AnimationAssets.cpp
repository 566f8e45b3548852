/*
 * Loads clips, controllers and rigs by name through one reader callback and caches the results,
 * null included, in a map per type. A request looks in its map first; on a miss ReadText fetches
 * the text, the type's Parse turns it into an object, and the outcome is stored before it is
 * returned. One mutex is held across lookup, read and parse, so two threads asking for the same
 * name can not load it twice. The reader therefore must not call back into the same
 * AnimationAssets.
 */
#include "platform/anim/AnimationAssets.h"

#include "platform/engine/Log.h"

#include <fstream>
#include <sstream>

namespace platform {

AnimationAssets::AnimationAssets(ReadTextFn read) : read_(std::move(read)) {}

bool AnimationAssets::IsPlainRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash gets one more turn: for "a/" start becomes 2, equal
  // to the size, and the empty last segment is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

AnimationAssets::ReadTextFn AnimationAssets::FolderReader(std::string rootFolder) {
  return [root = std::move(rootFolder)](const std::string& name, std::string& out,
                                        std::string& error) {
    if (!IsPlainRelativeName(name)) {
      error = "not a plain relative asset name";
      return false;
    }
    std::ifstream in(root + "/" + name, std::ios::binary);
    if (!in) {
      error = "the file can not be opened";
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
      error = "the file can not be read";
      return false;
    }
    out = text.str();
    return true;
  };
}

bool AnimationAssets::ReadText(std::string_view kind, const std::string& assetName,
                               std::string& text) {
  std::string error;
  bool ok = false;
  if (!read_) {
    error = "no animation asset reader was given";
  } else {
    // A reader that throws counts as one that returned false: ok stays false and the exception's
    // text becomes the reason in the Error.
    try {
      ok = read_(assetName, text, error);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!ok) {
    Log::Error("{} '{}' can not be loaded: {}.", kind, assetName,
               error.empty() ? "the reader failed" : error);
  }
  return ok;
}

// The caller must hold mutex_. Controller resolves its clips here rather than through Clip,
// because a std::mutex can not be locked again by the thread that holds it.
std::shared_ptr<const AnimationClip> AnimationAssets::ClipLocked(const std::string& assetName) {
  auto it = clips_.find(assetName);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<const AnimationClip> clip;
  std::string text;
  if (ReadText("Animation clip", assetName, text)) clip = AnimationClip::Parse(assetName, text);
  clips_.emplace(assetName, clip);
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& assetName) {
  std::lock_guard lock(mutex_);
  return ClipLocked(assetName);
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(
    const std::string& assetName) {
  std::lock_guard lock(mutex_);
  auto it = controllers_.find(assetName);
  if (it != controllers_.end()) return it->second;
  std::shared_ptr<AnimatorController> controller;
  std::string text;
  if (ReadText("Animator controller", assetName, text))
    controller = AnimatorController::Parse(assetName, text);
  if (controller) {
    // Clips are filled in before the controller enters the cache, since it is handed out as const
    // from then on. States naming the same clip asset share one object through clips_.
    for (size_t i = 0; i < controller->States().size(); ++i)
      controller->SetClip(i, ClipLocked(controller->States()[i].clipAsset));
  }
  controllers_.emplace(assetName, controller);
  return controller;
}

std::shared_ptr<const BoneRig2D> AnimationAssets::Rig(const std::string& assetName) {
  std::lock_guard lock(mutex_);
  auto it = rigs_.find(assetName);
  if (it != rigs_.end()) return it->second;
  std::shared_ptr<const BoneRig2D> rig;
  std::string text;
  if (ReadText("2D rig", assetName, text)) rig = BoneRig2D::Parse(assetName, text);
  rigs_.emplace(assetName, rig);
  return rig;
}

// Drops the cache's own references; objects still held elsewhere live on, and a later request for
// the same name builds a new one.
void AnimationAssets::Clear() {
  std::lock_guard lock(mutex_);
  clips_.clear();
  controllers_.clear();
  rigs_.clear();
}

}  // namespace platform
