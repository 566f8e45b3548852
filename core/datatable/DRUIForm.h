#pragma once
// A row of the UIForm table. One UI form per row, looked up by form id.
#include "core/datatable/GameDataRow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class DRUIForm : public GameDataRow<DRUIForm> {
 public:
  static constexpr std::string_view TableName = "UIForm";

  // Form asset name.
  const std::string& AssetName() const { return assetName_; }
  // UI group the form opens in.
  const std::string& UIGroupName() const { return uIGroupName_; }
  // Whether several instances may be open.
  bool AllowMultiInstance() const { return allowMultiInstance_; }
  // Whether forms below it pause.
  bool PauseCoveredUIForm() const { return pauseCoveredUIForm_; }

 private:
  friend class GameDataRow<DRUIForm>;

  template <class Reader>
  bool ReadColumns(Reader& reader) {
    return reader.Read(assetName_) && reader.Read(uIGroupName_) &&
           reader.Read(allowMultiInstance_) && reader.Read(pauseCoveredUIForm_);
  }

  std::string assetName_;
  std::string uIGroupName_;
  bool allowMultiInstance_ = false;
  bool pauseCoveredUIForm_ = false;
};

}  // namespace gobble
