#pragma once
// A throw-away asset root for the loading tests: a fresh temporary folder that files are
// written into by asset name ("Assets/GameMain/x.txt" -> <root>/GameMain/x.txt) and that is
// removed with everything in it when the object goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace gobble_test {

class TempAssets {
 public:
  TempAssets() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gobble-assets-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::string& Root() const { return root_; }

  // Writes `bytes` as the file of `assetName`, which must begin with "Assets/".
  void Write(std::string_view assetName, std::string_view bytes) const {
    constexpr std::string_view prefix = "Assets/";
    ASSERT_EQ(assetName.substr(0, prefix.size()), prefix);
    WriteFile(root_ + "/" + std::string(assetName.substr(prefix.size())), bytes);
  }
  // Writes a file at any path (the escape tests place files outside the root).
  static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
  }

 private:
  std::string root_;
};

}  // namespace gobble_test
