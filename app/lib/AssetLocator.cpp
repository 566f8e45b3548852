/*
 * Collects the candidate folders of the running process and tests them in order for a GameMain
 * directory. OfThisProcess fills the Places, Find tests them through Holds, and Holds records each
 * folder it tests. NotFoundMessage reads that record, so it is meaningful only after Find, which
 * clears it at the start.
 */
#include "app/lib/AssetLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef GOBBLE_BUILD_FOLDER
#define GOBBLE_BUILD_FOLDER ""
#endif
#ifndef GOBBLE_SOURCE_ASSETS
#define GOBBLE_SOURCE_ASSETS ""
#endif

namespace gobble {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// True when `path` lies inside `folder` (both made canonical; a path that does not exist is
// inside nothing).
bool Inside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path p = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::canonical(folder, ec);
  if (ec) return false;
  auto pi = p.begin();
  // Compares whole path components, not characters: /a/build2/x is not inside /a/build, though the
  // text begins the same. A folder counts as inside itself.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi)
    if (pi == p.end() || *pi != *fi) return false;
  return true;
}

}  // namespace

AssetLocator::Places AssetLocator::OfThisProcess(const std::string& option) {
  Places places;
  places.option = option;
  places.environment = Env("GOBBLE_ASSETS");
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read the path stays empty, and Find then skips both places that depend
  // on the executable.
  if (!ec) places.executable = self.string();
  places.buildFolder = GOBBLE_BUILD_FOLDER;
  places.sourceAssets = GOBBLE_SOURCE_ASSETS;
  return places;
}

bool AssetLocator::Holds(const std::string& folder, const char* what) {
  // Recorded before the test, so failed places are listed too. A file system error counts as not
  // holding the assets.
  looked_.push_back(folder + " (" + what + ")");
  std::error_code ec;
  return fs::is_directory(fs::path(folder) / "GameMain", ec);
}

std::optional<std::string> AssetLocator::Find() {
  looked_.clear();
  // A folder the player named is the one to use: a wrong one is the error, not a reason to
  // quietly play with other assets.
  if (!places_.option.empty()) {
    if (Holds(places_.option, "--assets")) return places_.option;
    return std::nullopt;
  }
  if (!places_.environment.empty()) {
    if (Holds(places_.environment, "$GOBBLE_ASSETS")) return places_.environment;
    return std::nullopt;
  }
  if (!places_.executable.empty()) {
    const std::string beside =
        (fs::path(places_.executable).parent_path() / ".." / "share" / "gobble")
            .lexically_normal()
            .string();
    if (Holds(beside, "beside the executable")) return beside;
    // Holds comes last, so the source tree is listed as tried only when the executable really sits
    // in the build folder.
    if (!places_.buildFolder.empty() && !places_.sourceAssets.empty() &&
        Inside(places_.executable, places_.buildFolder) &&
        Holds(places_.sourceAssets, "the source tree"))
      return places_.sourceAssets;
  }
  return std::nullopt;
}

std::string AssetLocator::NotFoundMessage() const {
  std::string message =
      "Gobble cannot start: no assets (a folder holding GameMain/) found; looked in: ";
  for (size_t i = 0; i < looked_.size(); ++i) {
    if (i > 0) message += ", ";
    message += looked_[i];
  }
  if (looked_.empty()) message += "nowhere (no option, no $GOBBLE_ASSETS, no executable path)";
  message += ". Give the folder with --assets or $GOBBLE_ASSETS.";
  return message;
}

}  // namespace gobble
