#pragma once
// Texts of a widget.
// An id-indexed asset list (see IdCollection.h); its array is "stringGroup" in the asset.
#include <string>
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class StringCollection : public IdCollection<StringCollection, std::string> {
 public:
  static constexpr std::string_view kTypeName = "StringCollection";
  const std::vector<std::string>& Items() const { return stringGroup; }

  std::vector<std::string> stringGroup;
};

}  // namespace gobble
