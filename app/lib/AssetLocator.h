#pragma once
// Finds the asset root: the folder that holds GameMain/. The places, in order:
//   1. the --assets option,
//   2. $GOBBLE_ASSETS,
//   3. ../share/gobble beside the executable's own location (found at run time, so an
//      installed tree can be moved anywhere),
//   4. the source tree's assets/ folder, only while the executable sits inside the build
//      folder it was built in.
// The first place that holds GameMain/ wins, but a given option or variable is final: when it
// holds no GameMain/ nothing further is tried. When nothing is found, Find() returns nothing
// and Looked() names every place tried, for the one error the caller reports.
#include <optional>
#include <string>
#include <vector>

namespace gobble {

class AssetLocator {
 public:
  struct Places {
    std::string option;        // --assets (empty: not given)
    std::string environment;   // $GOBBLE_ASSETS (empty: not set)
    std::string executable;    // the running executable's path (empty: unknown)
    std::string buildFolder;   // the build folder the executable came from (empty: none)
    std::string sourceAssets;  // the source tree's assets/ folder (empty: none)
  };

  // The places of this process: the environment, /proc/self/exe and the folders compiled in.
  static Places OfThisProcess(const std::string& option);

  explicit AssetLocator(Places places) : places_(std::move(places)) {}

  std::optional<std::string> Find();
  const std::vector<std::string>& Looked() const { return looked_; }
  // "Gobble cannot start: no assets (a folder holding GameMain/) found; looked in: A, B."
  std::string NotFoundMessage() const;

 private:
  bool Holds(const std::string& folder, const char* what);

  Places places_;
  std::vector<std::string> looked_;
};

}  // namespace gobble
