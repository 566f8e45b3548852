// Bakes the food icons of SpriteAtlas_NormalUI from Debian's colour-emoji font.
//
// Order: tools/ui/normal_ui_atlas.py first. It draws every icon of the atlas (foods, roles and
// role backgrounds) as flat shapes and writes SpriteAtlas_NormalUI.png and .atlas.json. This
// tool then reads that atlas, keeps every sprite that is not a food icon pixel for pixel,
// renders one emoji (or a small arrangement of a few) for each row of the Food table at
// 128 x 128, and writes the atlas again, repacked: the food icons in table order on a grid,
// the kept sprites on shelves below them. Running it again over its own output gives the same
// bytes; running only the Python script gives the flat-shape atlas, which works too. The role
// icons come last, from tools/icons/RoleIconBaker.cpp (it keeps what this tool wrote; this
// tool keeps its icons and their "pixelsPerUnit" when it runs again).
//
// It also writes SpriteAtlas_NormalUI.LICENSE.txt beside the atlas: the font package's
// copyright file, since the food pictures are the font's.
//
// Needs the Debian package fonts-noto-color-emoji (apt-get install fonts-noto-color-emoji);
// only this tool reads the font, the game and its tests read the committed picture.
//
// Build and run from the repository root:
//   cmake --build --preset default --target bake_food_icons
//   build/default/tools/icons/bake_food_icons
// Options: --font FILE, --licence FILE, --table FILE (Food.txt), --atlas DIR (the SpriteAtlas
// folder); the defaults are the Debian paths and this repository's assets.
//
// The font's glyphs are colour bitmaps (CBDT) in one fixed strike: FreeType hands them over as
// premultiplied BGRA (FT_LOAD_COLOR, FT_PIXEL_MODE_BGRA). Each layer is resampled bilinearly
// onto a canvas four times the icon's size, composited in premultiplied alpha, and averaged
// down 4 x 4. In every sprite, the food icons and the kept ones alike, fully transparent
// pixels then take the colour of their visible neighbours, so the straight-alpha picture
// shows no dark fringe when the GPU filters it.
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "tools/icons/AtlasFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef GOBBLE_SOURCE_DIR
#define GOBBLE_SOURCE_DIR "."
#endif

namespace {

using iconatlas::ReadFile;
using iconatlas::WriteFile;

constexpr int kIconSize = 128;
constexpr int kSupersample = 4;
constexpr int kColumns = 8;
constexpr const char* kAtlasName = "SpriteAtlas_NormalUI";

// One emoji of an icon: where its centre sits (fractions of the icon, from the top left) and
// how much of the icon's side its larger side takes. Later layers are drawn on top.
struct Layer {
  char32_t codepoint;
  float size = 0.92f;
  float x = 0.5f;
  float y = 0.5f;
};

using Recipe = std::vector<Layer>;

// The picture of each food icon named in the Food table. Foods the font has no emoji of are
// a main dish with a side or two, so that no two foods look alike.
const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"Food_Apple", {{U'\U0001F34E'}}},         // red apple
      {"Food_Cookie", {{U'\U0001F36A'}}},        // cookie
      {"Food_Donut", {{U'\U0001F369'}}},         // doughnut
      {"Food_Banana", {{U'\U0001F34C'}}},        // banana
      {"Food_Cupcake", {{U'\U0001F9C1'}}},       // cupcake
      {"Food_Pretzel", {{U'\U0001F968'}}},       // pretzel
      {"Food_Taco", {{U'\U0001F32E'}}},          // taco
      {"Food_HotDog", {{U'\U0001F32D'}}},        // hot dog
      {"Food_Cheeseburger", {{U'\U0001F354'}}},  // hamburger
      {"Food_PizzaSlice", {{U'\U0001F355'}}},    // pizza
      {"Food_SushiRoll", {{U'\U0001F363'}}},     // sushi
      {"Food_Burrito", {{U'\U0001F32F'}}},       // burrito
      {"Food_FriedChicken", {{U'\U0001F357'}}},  // poultry leg
      {"Food_RamenBowl", {{U'\U0001F35C'}}},     // steaming bowl
      {"Food_PancakeStack", {{U'\U0001F95E'}}},  // pancakes
      {"Food_ClubSandwich", {{U'\U0001F96A'}}},  // sandwich
      {"Food_Lasagna", {{U'\U0001F35D'}}},       // spaghetti
      // Three pizza slices make the whole pie.
      {"Food_WholePizza",
       {{U'\U0001F355', 0.62f, 0.32f, 0.34f},
        {U'\U0001F355', 0.62f, 0.68f, 0.34f},
        {U'\U0001F355', 0.62f, 0.5f, 0.68f}}},
      // The poultry leg on a plate with fork and knife.
      {"Food_RoastChicken", {{U'\U0001F37D', 0.96f}, {U'\U0001F357', 0.62f, 0.5f, 0.5f}}},
      {"Food_LayerCake", {{U'\U0001F370'}}},   // shortcake
      {"Food_BBQRibs", {{U'\U0001F356'}}},     // meat on bone
      {"Food_DimSumTray", {{U'\U0001F95F'}}},  // dumpling
      // A hamburger with its fries and cup with straw.
      {"Food_GiantBurger",
       {{U'\U0001F964', 0.5f, 0.8f, 0.3f},
        {U'\U0001F35F', 0.5f, 0.2f, 0.3f},
        {U'\U0001F354', 0.78f, 0.5f, 0.58f}}},
      {"Food_PaellaPan", {{U'\U0001F958'}}},     // shallow pan of food
      {"Food_TurkeyDinner", {{U'\U0001F983'}}},  // turkey
      // Lobster, crab and shrimp.
      {"Food_SeafoodPlatter",
       {{U'\U0001F99E', 0.7f, 0.5f, 0.38f},
        {U'\U0001F980', 0.48f, 0.26f, 0.74f},
        {U'\U0001F990', 0.48f, 0.74f, 0.74f}}},
      {"Food_TieredCake", {{U'\U0001F382'}}},     // birthday cake
      {"Food_WholeRoastPig", {{U'\U0001F416'}}},  // pig
      // Meat on bone, shortcake and wine on a plate with fork and knife.
      {"Food_BanquetTable",
       {{U'\U0001F37D', 0.96f},
        {U'\U0001F356', 0.44f, 0.5f, 0.3f},
        {U'\U0001F370', 0.4f, 0.28f, 0.64f},
        {U'\U0001F377', 0.4f, 0.72f, 0.64f}}},
      // The meat on bone wears the crown.
      {"Food_RoyalFeast", {{U'\U0001F356', 0.78f, 0.5f, 0.6f}, {U'\U0001F451', 0.5f, 0.5f, 0.2f}}},
  };
  return recipes;
}

struct Food {
  std::string name;
  std::string icon;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (!fields.empty() && !fields.back().empty() && fields.back().back() == '\r')
    fields.back().pop_back();
  return fields;
}

// The foods of the table in table order: the rows under the header line that names the
// columns "Name" and "Icon".
std::optional<std::vector<Food>> ReadFoodTable(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::fprintf(stderr, "bake_food_icons: can not read the Food table '%s'\n", path.c_str());
    return std::nullopt;
  }
  std::istringstream lines(text);
  std::string line;
  size_t nameColumn = 0;
  size_t iconColumn = 0;
  std::vector<Food> foods;
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = SplitTabs(line);
    if (!line.empty() && line[0] == '#') {
      const auto name = std::find(fields.begin(), fields.end(), "Name");
      const auto icon = std::find(fields.begin(), fields.end(), "Icon");
      if (name != fields.end() && icon != fields.end()) {
        nameColumn = static_cast<size_t>(name - fields.begin());
        iconColumn = static_cast<size_t>(icon - fields.begin());
      }
      continue;
    }
    if (line.empty()) continue;
    if (iconColumn == 0 || fields.size() <= std::max(nameColumn, iconColumn)) {
      std::fprintf(stderr, "bake_food_icons: '%s' has a row before its Name and Icon columns: %s\n",
                   path.c_str(), line.c_str());
      return std::nullopt;
    }
    foods.push_back({fields[nameColumn], fields[iconColumn]});
  }
  if (foods.empty()) {
    std::fprintf(stderr, "bake_food_icons: '%s' has no food rows\n", path.c_str());
    return std::nullopt;
  }
  return foods;
}

// A picture in premultiplied floats (of the font's sRGB values), rows from the top down.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::array<float, 4>> pixels;

  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  std::array<float, 4>& At(int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  const std::array<float, 4>& At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // Bilinear sample at a point in pixel units; outside the picture is transparent.
  std::array<float, 4> Sample(float x, float y) const {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    std::array<float, 4> out{};
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        const int px = x0 + dx;
        const int py = y0 + dy;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const float w = (dx ? tx : 1.0f - tx) * (dy ? ty : 1.0f - ty);
        const std::array<float, 4>& p = At(px, py);
        for (int c = 0; c < 4; ++c) out[c] += w * p[c];
      }
    }
    return out;
  }
};

class EmojiFont {
 public:
  ~EmojiFont() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  bool Open(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) {
      std::fprintf(stderr, "bake_food_icons: FreeType does not start\n");
      return false;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      std::fprintf(stderr,
                   "bake_food_icons: can not open the emoji font '%s' "
                   "(apt-get install fonts-noto-color-emoji)\n",
                   path.c_str());
      return false;
    }
    if (!FT_HAS_COLOR(face_) || face_->num_fixed_sizes < 1) {
      std::fprintf(stderr, "bake_food_icons: '%s' has no colour bitmap strike\n", path.c_str());
      return false;
    }
    // The largest strike: every icon is drawn smaller than it.
    FT_Int best = 0;
    for (FT_Int i = 1; i < face_->num_fixed_sizes; ++i)
      if (face_->available_sizes[i].height > face_->available_sizes[best].height) best = i;
    if (FT_Select_Size(face_, best) != 0) {
      std::fprintf(stderr, "bake_food_icons: can not select the strike of '%s'\n", path.c_str());
      return false;
    }
    return true;
  }

  // The emoji's bitmap as premultiplied floats; nullopt when the font lacks it.
  std::optional<Canvas> Render(char32_t codepoint) const {
    const FT_UInt glyph = FT_Get_Char_Index(face_, codepoint);
    if (glyph == 0 || FT_Load_Glyph(face_, glyph, FT_LOAD_COLOR) != 0) {
      std::fprintf(stderr, "bake_food_icons: the font has no emoji U+%04X\n",
                   static_cast<unsigned>(codepoint));
      return std::nullopt;
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
      std::fprintf(stderr, "bake_food_icons: emoji U+%04X is no colour bitmap\n",
                   static_cast<unsigned>(codepoint));
      return std::nullopt;
    }
    Canvas out(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < out.height; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < out.width; ++x) {
        const unsigned char* p = row + static_cast<ptrdiff_t>(x) * 4;
        out.At(x, y) = {static_cast<float>(p[2]) / 255.0f, static_cast<float>(p[1]) / 255.0f,
                        static_cast<float>(p[0]) / 255.0f, static_cast<float>(p[3]) / 255.0f};
      }
    }
    return out;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Draws `glyph` over `canvas` (both premultiplied), scaled so its larger side is `side`
// pixels, centred on (cx, cy).
void DrawOver(Canvas& canvas, const Canvas& glyph, float side, float cx, float cy) {
  const float scale = side / static_cast<float>(std::max(glyph.width, glyph.height));
  const float w = static_cast<float>(glyph.width) * scale;
  const float h = static_cast<float>(glyph.height) * scale;
  const float left = cx - w * 0.5f;
  const float top = cy - h * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(left + w)));
  const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(top + h)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::array<float, 4> s = glyph.Sample((static_cast<float>(x) + 0.5f - left) / scale,
                                                  (static_cast<float>(y) + 0.5f - top) / scale);
      std::array<float, 4>& d = canvas.At(x, y);
      for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1.0f - s[3]);
    }
  }
}

// Gives the fully transparent pixels of a straight-alpha picture the mean colour of their
// visible neighbours, ring after ring (four rings), and black beyond: filtering then blends an
// edge with its own colour, not with black. Only the visible pixels count, so bleeding a
// picture again gives the same bytes.
void Bleed(platform::Image& image) {
  const int w = image.width;
  const int h = image.height;
  std::vector<uint8_t> filled(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      if (p[3] != 0) {
        filled[static_cast<size_t>(y) * w + x] = 1;
      } else {
        p[0] = p[1] = p[2] = 0;
      }
    }
  for (int ring = 0; ring < 4; ++ring) {
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (filled[static_cast<size_t>(y) * w + x]) continue;
        int sum[3] = {0, 0, 0};
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!filled[static_cast<size_t>(ny) * w + nx]) continue;
            const uint8_t* q = image.Pixel(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += q[c];
            ++n;
          }
        if (n == 0) continue;
        uint8_t* o = image.Pixel(x, y);
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        next[static_cast<size_t>(y) * w + x] = 1;
      }
    filled = std::move(next);
  }
}

// The icon of a recipe as straight-alpha RGBA8, kIconSize a side.
std::optional<platform::Image> BakeIcon(const EmojiFont& font, const Recipe& recipe) {
  const int big = kIconSize * kSupersample;
  Canvas canvas(big, big);
  for (const Layer& layer : recipe) {
    const std::optional<Canvas> glyph = font.Render(layer.codepoint);
    if (!glyph) return std::nullopt;
    DrawOver(canvas, *glyph, layer.size * static_cast<float>(big),
             layer.x * static_cast<float>(big), layer.y * static_cast<float>(big));
  }
  Canvas small(kIconSize, kIconSize);
  const float cell = static_cast<float>(kSupersample * kSupersample);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      std::array<float, 4> sum{};
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::array<float, 4>& p = canvas.At(x * kSupersample + sx, y * kSupersample + sy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      for (int c = 0; c < 4; ++c) small.At(x, y)[c] = sum[c] / cell;
    }
  }
  platform::Image out;
  out.width = out.height = kIconSize;
  out.rgba.assign(static_cast<size_t>(kIconSize * kIconSize * 4), 0);
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const std::array<float, 4>& p = small.At(x, y);
      uint8_t* o = out.Pixel(x, y);
      o[3] = byte(p[3]);
      if (o[3] == 0) continue;
      for (int c = 0; c < 3; ++c) o[c] = byte(p[c] / p[3]);
    }
  Bleed(out);
  return out;
}

struct Placed {
  std::string name;
  platform::Image pixels;
  int x = 0;
  int y = 0;
};

// The sprites of the existing atlas that are not food icons, in the index's order; `units`
// takes their entries of the index's "pixelsPerUnit" (the role icons bake_role_icons draws).
std::optional<std::vector<Placed>> KeptSprites(const std::string& folder,
                                               const std::set<std::string>& foodIcons,
                                               nlohmann::ordered_json& units) {
  std::optional<std::vector<iconatlas::AtlasSprite>> sprites = iconatlas::ReadAtlasSprites(
      folder, kAtlasName, "bake_food_icons", " (run tools/ui/normal_ui_atlas.py first)");
  if (!sprites) return std::nullopt;
  std::vector<Placed> kept;
  units = nlohmann::ordered_json::object();
  for (iconatlas::AtlasSprite& sprite : *sprites) {
    if (foodIcons.count(sprite.name) != 0) continue;
    if (sprite.pixelsPerUnit) units[sprite.name] = *sprite.pixelsPerUnit;
    Bleed(sprite.pixels);
    kept.push_back({std::move(sprite.name), std::move(sprite.pixels)});
  }
  return kept;
}

// Places the food icons on a grid of kColumns and the kept sprites on shelves below, and
// returns the picture's size.
std::pair<int, int> Pack(std::vector<Placed>& foods, std::vector<Placed>& kept) {
  const int width = kColumns * kIconSize;
  for (size_t i = 0; i < foods.size(); ++i) {
    foods[i].x = static_cast<int>(i % kColumns) * kIconSize;
    foods[i].y = static_cast<int>(i / kColumns) * kIconSize;
  }
  int shelfTop = static_cast<int>((foods.size() + kColumns - 1) / kColumns) * kIconSize;
  int x = 0;
  int shelfHeight = 0;
  for (Placed& sprite : kept) {
    if (x + sprite.pixels.width > width && x > 0) {
      shelfTop += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    sprite.x = x;
    sprite.y = shelfTop;
    x += sprite.pixels.width;
    shelfHeight = std::max(shelfHeight, sprite.pixels.height);
  }
  int widest = width;
  for (const Placed& sprite : kept) widest = std::max(widest, sprite.x + sprite.pixels.width);
  return {widest, shelfTop + shelfHeight};
}

std::string Option(int argc, char** argv, std::string_view name, std::string fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = GOBBLE_SOURCE_DIR;
  const std::string fontPath =
      Option(argc, argv, "--font", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
  const std::string licencePath =
      Option(argc, argv, "--licence", "/usr/share/doc/fonts-noto-color-emoji/copyright");
  const std::string tablePath =
      Option(argc, argv, "--table", root + "/assets/GameMain/DataTables/Food.txt");
  const std::string folder =
      Option(argc, argv, "--atlas", root + "/assets/GameMain/Resources_Release/SpriteAtlas");

  const std::optional<std::vector<Food>> foods = ReadFoodTable(tablePath);
  if (!foods) return 1;
  std::set<std::string> foodIcons;
  for (const Food& food : *foods) {
    if (Recipes().count(food.icon) == 0) {
      std::fprintf(stderr, "bake_food_icons: no emoji is chosen for '%s' (%s); add it to Recipes\n",
                   food.icon.c_str(), food.name.c_str());
      return 1;
    }
    if (!foodIcons.insert(food.icon).second) {
      std::fprintf(stderr, "bake_food_icons: the icon '%s' is named twice in the table\n",
                   food.icon.c_str());
      return 1;
    }
  }
  nlohmann::ordered_json units;
  std::optional<std::vector<Placed>> kept = KeptSprites(folder, foodIcons, units);
  if (!kept) return 1;

  EmojiFont font;
  if (!font.Open(fontPath)) return 1;
  std::vector<Placed> icons;
  for (const Food& food : *foods) {
    std::optional<platform::Image> icon = BakeIcon(font, Recipes().at(food.icon));
    if (!icon) {
      std::fprintf(stderr, "bake_food_icons: '%s' could not be drawn\n", food.icon.c_str());
      return 1;
    }
    icons.push_back({food.icon, std::move(*icon)});
  }

  const auto [width, height] = Pack(icons, *kept);
  platform::Image atlas;
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
  for (const std::vector<Placed>* group : {&icons, &*kept}) {
    for (const Placed& sprite : *group) {
      for (int row = 0; row < sprite.pixels.height; ++row)
        std::copy_n(sprite.pixels.Pixel(0, row), static_cast<size_t>(sprite.pixels.width) * 4,
                    atlas.Pixel(sprite.x, sprite.y + row));
      sprites[sprite.name] = {sprite.x, sprite.y, sprite.pixels.width, sprite.pixels.height};
    }
  }
  const std::string imageName = std::string(kAtlasName) + ".png";
  nlohmann::ordered_json index = {{"image", imageName}, {"sprites", sprites}};
  if (!units.empty()) index["pixelsPerUnit"] = units;

  std::string licence;
  if (!ReadFile(licencePath, licence)) {
    std::fprintf(stderr, "bake_food_icons: can not read the font's licence '%s'\n",
                 licencePath.c_str());
    return 1;
  }
  const std::string notice =
      "The food icons (Food_*) of SpriteAtlas_NormalUI.png are drawn from Noto Color Emoji,\n"
      "as Debian's package fonts-noto-color-emoji ships it, by tools/icons/FoodIconBaker.cpp.\n"
      "The role icons (Role_*) are drawn from the game's own heroes by\n"
      "tools/icons/RoleIconBaker.cpp, the other sprites by tools/ui/normal_ui_atlas.py.\n"
      "The package's copyright file follows.\n\n";
  const std::string png = platform::PngCodec::Encode(atlas, false);
  if (png.empty() || !WriteFile(folder + "/" + imageName, png) ||
      !WriteFile(folder + "/" + kAtlasName + ".atlas.json", index.dump(1) + "\n") ||
      !WriteFile(folder + "/" + kAtlasName + ".LICENSE.txt", notice + licence)) {
    std::fprintf(stderr, "bake_food_icons: can not write the atlas into '%s'\n", folder.c_str());
    return 1;
  }
  std::printf("%s/%s: %zu food icons from the emoji font, %zu sprites kept, %d x %d\n",
              folder.c_str(), imageName.c_str(), icons.size(), kept->size(), width, height);
  return 0;
}
