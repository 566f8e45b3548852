// The normal UI atlas as the icon bakers read it: its index (NAME.atlas.json) and its picture,
// cut into its sprites. Both bakers repack the atlas, keeping the sprites they do not draw.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace iconatlas {

// Copies the whole file through its stream buffer. Binary mode keeps PNG bytes exact, an empty
// file still counts as read, and `out` keeps its old value when the file can not be opened.
inline bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Replaces whatever the file held. A failed open needs no test of its own: the stream stays in its
// failed state through the write, so the result is false.
inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The rectangle must lie inside `from`, since nothing is checked here; ReadAtlasSprites tests it
// before the call.
inline platform::Image Crop(const platform::Image& from, int x, int y, int w, int h) {
  platform::Image out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Copied row by row because the source's rows are as wide as the whole picture, not as wide as
  // the cut.
  for (int row = 0; row < h; ++row)
    std::copy_n(from.Pixel(x, y + row), static_cast<size_t>(w) * 4, out.Pixel(0, row));
  return out;
}

struct AtlasSprite {
  std::string name;
  platform::Image pixels;
  // The index's "pixelsPerUnit" entry for the sprite, when it has one.
  std::optional<nlohmann::ordered_json> pixelsPerUnit;
};

// Every sprite of FOLDER/ATLAS.atlas.json, in the index's order, cut from the atlas picture.
// `tool` names the baker in the messages; `missingHint` follows the one for a missing index.
inline std::optional<std::vector<AtlasSprite>> ReadAtlasSprites(const std::string& folder,
                                                                std::string_view atlas,
                                                                const char* tool,
                                                                const char* missingHint = "") {
  std::string indexText;
  const std::string indexPath = folder + "/" + std::string(atlas) + ".atlas.json";
  if (!ReadFile(indexPath, indexText)) {
    std::fprintf(stderr, "%s: no atlas at '%s'%s\n", tool, indexPath.c_str(), missingHint);
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is no object and so
  // fails the next test.
  const nlohmann::ordered_json index = nlohmann::ordered_json::parse(indexText, nullptr, false);
  // Each contains() has to come before its [] lookup, because [] on a const object requires the
  // key to exist.
  if (!index.is_object() || !index.contains("image") || !index["image"].is_string() ||
      !index.contains("sprites") || !index["sprites"].is_object()) {
    std::fprintf(stderr, "%s: '%s' is no atlas index\n", tool, indexPath.c_str());
    return std::nullopt;
  }
  std::string pngBytes;
  const std::string imagePath = folder + "/" + index["image"].get<std::string>();
  platform::Image picture;
  // Stays empty when the file itself can not be read; the message then ends after the path.
  std::string error;
  if (!ReadFile(imagePath, pngBytes) ||
      !platform::PngCodec::Decode(
          {reinterpret_cast<const uint8_t*>(pngBytes.data()), pngBytes.size()}, picture, error)) {
    std::fprintf(stderr, "%s: can not read the atlas picture '%s' %s\n", tool, imagePath.c_str(),
                 error.c_str());
    return std::nullopt;
  }
  // An absent or malformed entry becomes an empty object, so the lookup per sprite below needs no
  // special case.
  const nlohmann::ordered_json units =
      index.contains("pixelsPerUnit") && index["pixelsPerUnit"].is_object()
          ? index["pixelsPerUnit"]
          : nlohmann::ordered_json::object();
  std::vector<AtlasSprite> sprites;
  for (const auto& [name, rect] : index["sprites"].items()) {
    // Checked before any get<int>(), which throws on a value that is not a number.
    const bool ok = rect.is_array() && rect.size() == 4 &&
                    std::all_of(rect.begin(), rect.end(),
                                [](const nlohmann::ordered_json& v) { return v.is_number(); });
    const int x = ok ? rect[0].get<int>() : 0;
    const int y = ok ? rect[1].get<int>() : 0;
    const int w = ok ? rect[2].get<int>() : 0;
    const int h = ok ? rect[3].get<int>() : 0;
    // The far edges are exclusive: in a picture 1024 wide, x 896 with w 128 ends at 1024 and
    // passes, while x 897 is refused. One bad rectangle fails the whole read, so a caller never
    // gets a partial list to repack.
    if (!ok || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > picture.width ||
        y + h > picture.height) {
      std::fprintf(stderr, "%s: sprite '%s' of '%s' has no rectangle in the picture\n", tool,
                   name.c_str(), indexPath.c_str());
      return std::nullopt;
    }
    AtlasSprite sprite{name, Crop(picture, x, y, w, h), std::nullopt};
    // Kept as raw JSON, so a baker can write the entry back unchanged.
    if (units.contains(name)) sprite.pixelsPerUnit = units[name];
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace iconatlas
