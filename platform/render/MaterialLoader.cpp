#include "platform/render/MaterialLoader.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

using nlohmann::json;

// The placeholder is recognised by this float, which no real material sets.
constexpr std::string_view kPlaceholderMark = "_Placeholder";

// FromJson catches this through std::exception and its text becomes the reason in the Error line,
// so a message should name the field at fault.
struct MaterialError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// N is the most entries accepted and minCount the fewest. Entries left out stay zero, so a caller
// that needs another default must look at the array's size itself, as ColorOf does for alpha.
template <size_t N>
std::array<float, N> Numbers(const json& value, std::string_view key, size_t minCount) {
  if (!value.is_array() || value.size() < minCount || value.size() > N)
    throw MaterialError(fmt::format("'{}' is not an array of {} to {} numbers", key, minCount, N));
  std::array<float, N> out{};
  for (size_t i = 0; i < value.size(); ++i) {
    // The type test comes first: reading a string as a double would throw the JSON library's own
    // error, which would not name the key.
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
      throw MaterialError(fmt::format("'{}' holds a value that is not a finite number", key));
    out[i] = value[i].get<float>();
  }
  return out;
}

// [1, 0.5, 0] gives (1, 0.5, 0, 1), while [1, 0.5, 0, 0] keeps its alpha of 0.
glm::vec4 ColorOf(const json& value, std::string_view key) {
  const auto c = Numbers<4>(value, key, 3);
  return {c[0], c[1], c[2], value.size() == 4 ? c[3] : 1.0f};
}

glm::vec2 Vec2Of(const json& value, std::string_view key) {
  const auto v = Numbers<2>(value, key, 2);
  return {v[0], v[1]};
}

// The match is exact, so "lit" is an error. A value that is not a string skips the search and ends
// in the same throw.
ShaderKind ShaderOf(const json& value) {
  static constexpr std::pair<std::string_view, ShaderKind> kNames[] = {
      {"Lit", ShaderKind::Lit},
      {"Unlit", ShaderKind::Unlit},
      {"Sky", ShaderKind::Sky},
      {"Particle", ShaderKind::Particle}};
  if (value.is_string()) {
    for (const auto& [name, kind] : kNames)
      if (value.get<std::string>() == name) return kind;
  }
  throw MaterialError("'shader' is not one of Lit, Unlit, Sky, Particle");
}

BlendMode BlendOf(const json& value) {
  static constexpr std::pair<std::string_view, BlendMode> kNames[] = {
      {"Opaque", BlendMode::Opaque},
      {"AlphaBlend", BlendMode::AlphaBlend},
      {"Additive", BlendMode::Additive}};
  if (value.is_string()) {
    for (const auto& [name, mode] : kNames)
      if (value.get<std::string>() == name) return mode;
  }
  throw MaterialError("'blend' is not one of Opaque, AlphaBlend, Additive");
}

std::shared_ptr<Material> Read(std::string_view assetName, const json& d,
                               const MaterialLoader::TextureLookup& textures) {
  if (!d.is_object()) throw MaterialError("the description is not a JSON object");
  static constexpr std::string_view kKnown[] = {"shader", "color", "texture", "offset", "scale",
                                                "blend",  "queue", "cull",    "colors", "floats"};
  // Only the top-level names are checked here; the keys inside "colors" and "floats" are free and
  // become property names as written.
  for (const auto& item : d.items()) {
    if (std::find(std::begin(kKnown), std::end(kKnown), item.key()) == std::end(kKnown))
      Log::Warning("Material '{}': unknown field '{}' ignored", assetName, item.key());
  }
  const ShaderKind shader = d.contains("shader") ? ShaderOf(d["shader"]) : ShaderKind::Lit;
  auto material = std::make_shared<Material>(shader, std::string(assetName));
  // Set before "cull" is read, so a sky that gives "cull" explicitly still gets its own choice.
  if (shader == ShaderKind::Sky) material->SetCullBackFaces(false);
  if (d.contains("color")) material->SetColor(ColorOf(d["color"], "color"));
  if (d.contains("offset")) material->SetMainTextureOffset(Vec2Of(d["offset"], "offset"));
  if (d.contains("scale")) material->SetMainTextureScale(Vec2Of(d["scale"], "scale"));
  if (d.contains("blend")) material->SetBlend(BlendOf(d["blend"]));
  // Must follow "blend", since SetBlend also picks a queue: "AlphaBlend" with queue 2500 ends at
  // 2500. Values are clamped, so 7000 becomes 5000 and -1 becomes 0.
  if (d.contains("queue")) {
    if (!d["queue"].is_number_integer()) throw MaterialError("'queue' is not a whole number");
    material->SetRenderQueue(
        static_cast<int>(std::clamp<int64_t>(d["queue"].get<int64_t>(), 0, 5000)));
  }
  if (d.contains("cull")) {
    if (!d["cull"].is_boolean()) throw MaterialError("'cull' is not true or false");
    material->SetCullBackFaces(d["cull"].get<bool>());
  }
  if (d.contains("colors")) {
    if (!d["colors"].is_object()) throw MaterialError("'colors' is not a JSON object");
    // Runs after "color", so a "_Color" entry in this list replaces that value.
    for (const auto& item : d["colors"].items())
      material->SetColor(item.key(), ColorOf(item.value(), item.key()));
  }
  if (d.contains("floats")) {
    if (!d["floats"].is_object()) throw MaterialError("'floats' is not a JSON object");
    for (const auto& item : d["floats"].items()) {
      if (!item.value().is_number() || !std::isfinite(item.value().get<double>()))
        throw MaterialError(fmt::format("float '{}' is not a finite number", item.key()));
      material->SetFloat(item.key(), item.value().get<float>());
    }
  }
  // Read last, so a description that fails on another field does not call the lookup. An empty
  // name or an empty lookup function leaves the material without a texture, and so does a null
  // result.
  if (d.contains("texture")) {
    if (!d["texture"].is_string()) throw MaterialError("'texture' is not an asset name");
    const std::string texture = d["texture"].get<std::string>();
    if (!texture.empty() && textures) material->SetMainTexture(textures(texture));
  }
  return material;
}

}  // namespace

std::shared_ptr<Material> MaterialLoader::Load(std::string_view assetName, std::string_view text,
                                               const TextureLookup& textures) {
  // The last argument turns parse exceptions off; broken text gives a discarded value instead,
  // tested on the next line.
  json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return Missing(assetName, "the file is not valid JSON");
  return FromJson(assetName, document, textures);
}

std::shared_ptr<Material> MaterialLoader::FromJson(std::string_view assetName,
                                                   const json& description,
                                                   const TextureLookup& textures) {
  // Catching std::exception also covers errors from the JSON library and those the texture lookup
  // may throw. The half-built material is dropped.
  try {
    return Read(assetName, description, textures);
  } catch (const std::exception& e) {
    return Missing(assetName, e.what());
  }
}

std::shared_ptr<Material> MaterialLoader::Missing(std::string_view assetName,
                                                  std::string_view reason) {
  Log::Error("Material '{}' could not be loaded ({}); drawing it magenta instead", assetName,
             reason);
  return Placeholder(assetName);
}

// Logs nothing itself; Missing does that before calling here.
std::shared_ptr<Material> MaterialLoader::Placeholder(std::string_view assetName) {
  auto material = std::make_shared<Material>(ShaderKind::Unlit, std::string(assetName));
  material->SetColor(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
  material->SetFloat(kPlaceholderMark, 1.0f);
  return material;
}

// Tests that the mark is present, not its value, so a plain copy of a placeholder counts as one
// too.
bool MaterialLoader::IsPlaceholder(const Material& material) {
  return material.HasFloat(kPlaceholderMark);
}

}  // namespace platform
