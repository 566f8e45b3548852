/*
 * Fills render components from the JSON fields of a scene file and registers one reader per
 * component type with the factory. Each reader passes the component's current value as the
 * fallback, so an absent field changes nothing, and a malformed one normally gives a warning
 * rather than a failed load. Small helpers parse the shapes that several fields share: ranges,
 * colours, gradients, masks and material slots. Every reader is registered through Guarded, which
 * catches the JSON type errors that nested lookups may throw.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/Layers.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LightComponent.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

using nlohmann::json;

// The finite test keeps NaN and infinity, which a JSON value built in code can hold, out of the
// settings.
bool IsNumber(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// A material slot: an asset name, an inline description, or null for an empty slot.
bool ReadSlot(const json& value, MaterialSlot& slot) {
  // Cleared before the value is looked at, so a value of the wrong type leaves an empty slot, not
  // the previous material.
  slot = MaterialSlot{};
  if (value.is_null()) return true;
  if (value.is_string()) {
    slot.asset = value.get<std::string>();
    return true;
  }
  if (value.is_object()) {
    // The JSON is copied, so the slot does not depend on the scene document or on a caller's
    // temporary staying alive.
    slot.description = std::make_shared<const json>(value);
    return true;
  }
  return false;
}

// Looks the field's string up in a table of names, with exact case. On an absent field, a wrong
// type or an unknown name it returns false and leaves out alone, so callers that preload out with
// the default can ignore the result. Only an absent field is silent.
template <class E, size_t N>
bool ReadEnum(ComponentFields& in, std::string_view key,
              const std::pair<std::string_view, E> (&names)[N], E& out) {
  const json* value = in.Field(key);
  if (value == nullptr) return false;
  if (value->is_string()) {
    for (const auto& [name, e] : names) {
      if (value->get<std::string>() == name) {
        out = e;
        return true;
      }
    }
  }
  // The warning's list is built from the same table, so a new entry shows up in it by itself; for
  // the simulation space it reads "Local, World".
  std::string choices;
  for (const auto& [name, e] : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
  in.Warn(fmt::format("field '{}' should be one of {}; the default is used.", key, choices));
  return false;
}

// A number, or [min, max].
MinMaxFloat ReadRange(ComponentFields& in, std::string_view key, MinMaxFloat fallback) {
  // The field 3 gives a range made from the single value 3, and [0.5, 1] gives one from 0.5 to 1.
  // An array of another length, or with a member that is not a number, falls through to the
  // warning.
  const json* value = in.Field(key);
  if (value == nullptr) return fallback;
  if (IsNumber(*value)) return MinMaxFloat(value->get<float>());
  if (value->is_array() && value->size() == 2 && IsNumber((*value)[0]) && IsNumber((*value)[1]))
    return MinMaxFloat((*value)[0].get<float>(), (*value)[1].get<float>());
  in.Warn(fmt::format("field '{}' should be a number or [min, max]; the default is used.", key));
  return fallback;
}

// Takes three or four numbers and fills in alpha 1 when it is left out: [1, 0.5, 0] becomes (1,
// 0.5, 0, 1). All members are checked before out is written, so a failed read leaves it as it was.
bool ReadColorArray(const json& v, glm::vec4& out) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  for (const auto& n : v)
    if (!IsNumber(n)) return false;
  out = glm::vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                  v.size() == 4 ? v[3].get<float>() : 1.0f);
  return true;
}

// [[r, g, b, a], [r, g, b, a]] or {"colorKeys": [[r, g, b, t]...], "alphaKeys": [[a, t]...],
// "mode": "Blend" | "Fixed"}.
bool ReadGradient(const json& v, Gradient& out) {
  glm::vec4 from;
  glm::vec4 to;
  // The short form must be exactly two valid colours. Any other array fails at the object test
  // below.
  if (v.is_array() && v.size() == 2 && ReadColorArray(v[0], from) && ReadColorArray(v[1], to)) {
    out = Gradient(from, to);
    return true;
  }
  if (!v.is_object()) return false;
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  if (auto it = v.find("colorKeys"); it != v.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 4) return false;
      for (const auto& n : k)
        if (!IsNumber(n)) return false;
      // The time comes last in each key: [1, 0, 0, 0.5] is red at time 0.5, and the alpha key [0,
      // 1] is alpha 0 at time 1.
      colors.push_back(
          {{k[0].get<float>(), k[1].get<float>(), k[2].get<float>()}, k[3].get<float>()});
    }
  }
  if (auto it = v.find("alphaKeys"); it != v.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !IsNumber(k[0]) || !IsNumber(k[1])) return false;
      alphas.push_back({k[0].get<float>(), k[1].get<float>()});
    }
  }
  // Nothing is written to out until both key lists have passed. An unknown mode is found only
  // after this point, so that failure returns with the new keys already in place.
  out = Gradient();
  out.SetKeys(std::move(colors), std::move(alphas));
  if (auto it = v.find("mode"); it != v.end()) {
    if (*it == "Fixed") {
      out.SetMode(GradientMode::Fixed);
    } else if (*it != "Blend") {
      return false;
    }
  }
  return true;
}

// A layer mask: a number (-1 for every layer) or a list of layer names and ids.
uint32_t ReadMask(ComponentFields& in, std::string_view key, uint32_t fallback) {
  const json* value = in.Field(key);
  if (value == nullptr) return fallback;
  if (value->is_number_integer()) {
    const int64_t n = value->get<int64_t>();
    // The accepted range covers both the signed and the unsigned way to write 32 bits: -1 and
    // 4294967295 both become a mask with every bit set. Numbers outside it fall through to the
    // warning.
    if (n >= INT32_MIN && n <= UINT32_MAX) return static_cast<uint32_t>(n);
  } else if (value->is_array()) {
    // An empty list is valid and gives mask 0, which selects no layer. A layer listed twice does
    // no harm, since the bits are combined with OR.
    uint32_t mask = 0;
    bool ok = true;
    for (const auto& item : *value) {
      // An entry that is neither a string nor an integer keeps -1 and is left for IsValid to
      // judge. One invalid entry rejects the whole list, so a half-read mask is never returned.
      int layer = -1;
      if (item.is_string()) layer = Layers::NameToLayer(item.get<std::string>());
      if (item.is_number_integer()) layer = static_cast<int>(item.get<int64_t>());
      if (!Layers::IsValid(layer)) {
        ok = false;
        break;
      }
      mask |= Layers::Mask(layer);
    }
    if (ok) return mask;
  }
  in.Warn(
      fmt::format("field '{}' should be a layer mask number or a list of layers; the "
                  "default is used.",
                  key));
  return fallback;
}

void ReadMaterialField(ComponentFields& in, std::string_view key, MaterialSlot& slot,
                       bool particle) {
  const json* value = in.Field(key);
  // An absent field leaves the slot untouched, while an explicit null reaches ReadSlot and empties
  // it.
  if (value == nullptr) return;
  json adjusted;
  const json* source = value;
  // An inline particle material draws as particles unless it says otherwise.
  if (particle && value->is_object() && !value->contains("shader")) {
    // The scene's JSON is const, so the defaults go into a copy. The shader is known to be absent
    // and is assigned; emplace adds the blend only when the description has none, so {"blend": X}
    // keeps X and gains just the shader.
    adjusted = *value;
    adjusted["shader"] = "Particle";
    adjusted.emplace("blend", "AlphaBlend");
    source = &adjusted;
  }
  if (!ReadSlot(*source, slot))
    in.Warn(fmt::format("field '{}' should be a material asset name or description.", key));
}

void ReadMeshRenderer(MeshRenderer& r, ComponentFields& in) {
  if (const json* mesh = in.Field("mesh")) {
    if (mesh->is_string()) {
      // Only the name is stored here for a mesh asset, whereas an inline description is built at
      // once. MeshLoader takes text, hence the dump back to a string.
      r.SetMeshAsset(mesh->get<std::string>());
    } else if (mesh->is_object()) {
      // Built-in and inline meshes are made once here and shared by every instance.
      r.SetMesh(MeshLoader::Load("inline mesh", mesh->dump()));
    } else {
      in.Warn("field 'mesh' should be a mesh asset name or description.");
    }
  }
  if (const json* materials = in.Field("materials")) {
    if (materials->is_array()) {
      auto& slots = r.EditSlots();
      // The list replaces all slots and keeps its positions: in ["a", 5, "b"] the 5 gives a
      // warning and an empty slot 1, and "b" still lands in slot 2.
      slots.assign(materials->size(), MaterialSlot{});
      for (size_t i = 0; i < materials->size(); ++i) {
        if (!ReadSlot((*materials)[i], slots[i]))
          in.Warn(
              fmt::format("material {} should be an asset name, a description or null; the "
                          "slot stays empty.",
                          i));
      }
    } else {
      in.Warn("field 'materials' should be a list.");
    }
  }
  const std::vector<float> weights = in.Floats("blendShapes");
  // Only weights 0 and 1 are passed on; a shorter list leaves the remaining weight as it was.
  for (size_t i = 0; i < weights.size() && i < 2; ++i)
    r.SetBlendShapeWeight(static_cast<int>(i), weights[i]);
  if (weights.size() > 2)
    in.Warn("field 'blendShapes' has more than two weights; the rest is ignored.");
}

void ReadCamera(CameraComponent& c, ComponentFields& in) {
  static constexpr std::pair<std::string_view, CameraClearFlags> kClear[] = {
      {"Skybox", CameraClearFlags::Skybox},
      {"SolidColor", CameraClearFlags::SolidColor},
      {"Depth", CameraClearFlags::Depth},
      {"Nothing", CameraClearFlags::Nothing}};
  // A reference into the component, so each assignment below takes effect at once and each
  // fallback is the lens's present value.
  Camera& lens = c.Lens();
  lens.fieldOfView = in.Float("fov", lens.fieldOfView);
  lens.nearClip = in.Float("near", lens.nearClip);
  lens.farClip = in.Float("far", lens.farClip);
  lens.orthographic = in.Bool("orthographic", lens.orthographic);
  lens.orthographicSize = in.Float("orthographicSize", lens.orthographicSize);
  lens.depth = in.Float("depth", lens.depth);
  lens.cullingMask = ReadMask(in, "cullingMask", lens.cullingMask);
  ReadEnum(in, "clear", kClear, lens.clearFlags);
  lens.backgroundColor = in.Color("background", lens.backgroundColor);
  lens.viewportRect = in.Vec4("viewport", lens.viewportRect);
  // The zero fallback stands for no usable size, so an absent field and a malformed one both fail
  // the test below; Has then tells them apart, and only a field that is present gives the warning.
  // Fractions are cut off: [640.9, 480] makes 640 by 480, while [0.5, 256] is refused.
  const glm::vec2 size = in.Vec2("targetTexture", glm::vec2(0.0f));
  if (size.x >= 1.0f && size.y >= 1.0f) {
    c.SetTargetSize(glm::ivec2(static_cast<int>(size.x), static_cast<int>(size.y)));
  } else if (in.Has("targetTexture")) {
    in.Warn("field 'targetTexture' should be [width, height] of at least 1 pixel.");
  }
}

// Colour and intensity each fall back to the light's own value, so either may be given alone.
void ReadLight(LightComponent& l, ComponentFields& in) {
  l.SetColor(in.Color("color", l.Color()));
  l.SetIntensity(in.Float("intensity", l.Intensity()));
}

// {"enabled", "mode", "color", "density", "start", "end"}; a fog that is given is on unless it
// says otherwise. False when a member has the wrong shape (that member keeps its value).
bool ReadFog(const json& fog, Fog& f) {
  static constexpr std::pair<std::string_view, FogMode> kModes[] = {
      {"Linear", FogMode::Linear},
      {"Exponential", FogMode::Exponential},
      {"ExponentialSquared", FogMode::ExponentialSquared}};
  bool ok = true;
  // Set before the members are read, so the mere presence of a fog object turns it on. A wrongly
  // typed "enabled" therefore also leaves the fog on, with false returned for the warning.
  f.enabled = true;
  if (auto it = fog.find("enabled"); it != fog.end()) {
    if (it->is_boolean()) {
      f.enabled = it->get<bool>();
    } else {
      ok = false;
    }
  }
  if (auto it = fog.find("mode"); it != fog.end()) {
    // A value that is not a string matches no entry and is handled like an unknown name: the mode
    // stays and the result becomes false.
    bool known = false;
    for (const auto& [name, mode] : kModes) {
      if (it->is_string() && it->get<std::string>() == name) {
        f.mode = mode;
        known = true;
      }
    }
    ok = ok && known;
  }
  // ReadColorArray stands before ok in the condition so that the colour is read even when an
  // earlier member was wrong. With the order swapped, a bad mode would also discard a good colour.
  if (auto it = fog.find("color"); it != fog.end()) ok = ReadColorArray(*it, f.color) && ok;
  // Pairs each name with the address of its field so that the three numbers share one check; a bad
  // one is skipped without stopping the others.
  for (auto [name, field] :
       {std::pair{"density", &f.density}, std::pair{"start", &f.start}, std::pair{"end", &f.end}}) {
    if (auto it = fog.find(name); it != fog.end()) {
      if (IsNumber(*it)) {
        *field = it->get<float>();
      } else {
        ok = false;
      }
    }
  }
  return ok;
}

void ReadRenderSettings(RenderSettings& s, ComponentFields& in) {
  s.SetAmbientColor(in.Color("ambient", s.AmbientColor()));
  if (const json* fog = in.Field("fog")) {
    // The object test must come first: ReadFog looks members up by name and expects an object.
    // With another type the fog settings are not touched, not even switched on.
    if (!fog->is_object() || !ReadFog(*fog, s.EditFog()))
      in.Warn("field 'fog' has a member of the wrong shape; the rest of it is used.");
  }
  ReadMaterialField(in, "skybox", s.EditSkySlot(), false);
  // An inline sky is a Sky material unless it says otherwise.
  MaterialSlot& sky = s.EditSkySlot();
  // Only inline descriptions are completed; a sky named by asset has no description here. The
  // stored JSON is shared and const, so a changed copy takes its place instead of being edited.
  if (sky.description && !sky.description->contains("shader")) {
    json adjusted = *sky.description;
    adjusted["shader"] = "Sky";
    sky.description = std::make_shared<const json>(std::move(adjusted));
  }
}

void ReadParticleSystem(ParticleSystemComponent& p, ComponentFields& in) {
  static constexpr std::pair<std::string_view, ParticleSimulationSpace> kSpace[] = {
      {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
  static constexpr std::pair<std::string_view, ParticleShapeType> kShape[] = {
      {"Sphere", ParticleShapeType::Sphere},
      {"Hemisphere", ParticleShapeType::Hemisphere},
      {"Cone", ParticleShapeType::Cone}};
  // All settings are gathered in this copy and handed over in one step at the end. If a nested
  // value of the wrong type throws on the way, the component's system still has the settings it
  // had before.
  ParticleSettings s = p.Settings();
  s.duration = in.Float("duration", s.duration);
  s.looping = in.Bool("looping", s.looping);
  s.playOnAwake = in.Bool("playOnAwake", s.playOnAwake);
  s.startLifetime = ReadRange(in, "lifetime", s.startLifetime);
  s.startSpeed = ReadRange(in, "speed", s.startSpeed);
  s.startSize = ReadRange(in, "size", s.startSize);
  s.startRotation = ReadRange(in, "rotation", s.startRotation);
  s.gravityModifier = in.Float("gravity", s.gravityModifier);
  ReadEnum(in, "space", kSpace, s.simulationSpace);
  s.maxParticles = in.Int("maxParticles", s.maxParticles);
  s.rateOverTime = in.Float("rate", s.rateOverTime);
  s.sizeAtDeath = in.Float("sizeAtDeath", s.sizeAtDeath);
  // The seed passes through a signed int in both directions, so a negative number in the file
  // wraps to a large unsigned seed: -1 becomes 4294967295.
  s.randomSeed = static_cast<uint32_t>(in.Int("seed", static_cast<int>(s.randomSeed)));
  p.SetUnscaledTime(in.Bool("unscaledTime", p.UnscaledTime()));

  if (const json* color = in.Field("startColor")) {
    ParticleStartColor& c = s.startColor;
    bool ok = true;
    // A bare array is the short form for one fixed colour and sets the mode as well, whatever it
    // was before.
    if (color->is_array()) {
      c.mode = ParticleColorMode::Color;
      ok = ReadColorArray(*color, c.color);
    } else if (color->is_object()) {
      // An object without a mode counts as "Color". A mode that is not a string makes value()
      // throw, which ends this reader and is reported by Guarded.
      const std::string mode = color->value("mode", std::string("Color"));
      if (mode == "Color")
        c.mode = ParticleColorMode::Color;
      else if (mode == "TwoColors")
        c.mode = ParticleColorMode::TwoColors;
      else if (mode == "Gradient")
        c.mode = ParticleColorMode::Gradient;
      else if (mode == "RandomColor")
        c.mode = ParticleColorMode::RandomColor;
      else
        ok = false;
      // From here on ok guards each read, so after an unknown mode or a bad member the later
      // members are not read. What was already stored stays, and one warning covers the whole
      // field.
      if (auto it = color->find("color"); it != color->end())
        ok = ok && ReadColorArray(*it, c.color);
      if (auto it = color->find("color2"); it != color->end())
        ok = ok && ReadColorArray(*it, c.color2);
      if (auto it = color->find("gradient"); it != color->end())
        ok = ok && ReadGradient(*it, c.gradient);
    } else {
      ok = false;
    }
    if (!ok) in.Warn("field 'startColor' is not a colour or a start colour description.");
  }
  if (const json* over = in.Field("colorOverLifetime")) {
    // Read into a temporary because ReadGradient can fail after it has replaced its output; the
    // settings receive only a gradient that passed completely.
    Gradient g;
    if (ReadGradient(*over, g)) {
      s.colorOverLifetime = g;
    } else {
      in.Warn("field 'colorOverLifetime' is not a gradient; none is used.");
    }
  }
  if (const json* bursts = in.Field("bursts")) {
    bool ok = bursts->is_array();
    if (ok) {
      // A list replaces the default bursts, so an empty one removes them all. A field that is not
      // a list never gets here and leaves them alone.
      s.bursts.clear();
      for (const auto& b : *bursts) {
        if (!b.is_object()) {
          // A bad entry is skipped and the rest are kept; however many are bad, the warning below
          // is given once.
          ok = false;
          continue;
        }
        ParticleBurst burst;
        // Members left out keep the defaults of ParticleBurst, so {"count": 30} changes only the
        // count.
        burst.time = b.value("time", burst.time);
        burst.count = b.value("count", burst.count);
        burst.cycles = b.value("cycles", burst.cycles);
        burst.interval = b.value("interval", burst.interval);
        s.bursts.push_back(burst);
      }
    }
    if (!ok) in.Warn("field 'bursts' should be a list of {time, count, cycles, interval}.");
  }
  if (const json* shape = in.Field("shape")) {
    if (shape->is_object()) {
      s.shape.enabled = shape->value("enabled", s.shape.enabled);
      s.shape.radius = shape->value("radius", s.shape.radius);
      s.shape.angle = shape->value("angle", s.shape.angle);
      const std::string type = shape->value("type", std::string());
      // An empty type means that none was given, which is allowed and keeps the present shape. An
      // unknown name also keeps it, with a warning, while enabled, radius and angle above still
      // apply.
      bool known = type.empty();
      for (const auto& [name, t] : kShape) {
        if (type == name) {
          s.shape.type = t;
          known = true;
        }
      }
      if (!known) in.Warn(fmt::format("shape type '{}' is not Sphere, Hemisphere or Cone.", type));
    } else {
      in.Warn("field 'shape' should be an object.");
    }
  }
  ReadMaterialField(in, "material", p.EditMaterialSlot(), true);
  // A new system, so that the seed read above takes effect.
  p.System() = ParticleSystem(std::move(s));
}

void ReadVirtualCamera(VirtualCamera& v, ComponentFields& in) {
  static constexpr std::pair<std::string_view, VirtualCameraBody> kBody[] = {
      {"Framing", VirtualCameraBody::Framing}, {"Transform", VirtualCameraBody::Transform}};
  static constexpr std::pair<std::string_view, VirtualCameraAim> kAim[] = {
      {"LookAt", VirtualCameraAim::LookAt}, {"Transform", VirtualCameraAim::Transform}};
  // Each setting is optional on its own and falls back to the camera's present value.
  v.priority = in.Int("priority", v.priority);
  // The references are passed as pointers to members, so these two calls name the field to fill
  // instead of assigning a result like the lines around them.
  in.Ref("follow", &VirtualCamera::follow);
  in.Ref("lookAt", &VirtualCamera::lookAt);
  v.cameraDistance = in.Float("distance", v.cameraDistance);
  v.followOffset = in.Vec3("followOffset", v.followOffset);
  v.lookAtOffset = in.Vec3("lookAtOffset", v.lookAtOffset);
  ReadEnum(in, "body", kBody, v.body);
  ReadEnum(in, "aim", kAim, v.aim);
  v.fieldOfView = in.Float("fov", v.fieldOfView);
  v.orthographicSize = in.Float("orthographicSize", v.orthographicSize);
  v.nearClip = in.Float("near", v.nearClip);
  v.farClip = in.Float("far", v.farClip);
}

void ReadCameraBrain(CameraBrain& b, ComponentFields& in) {
  b.SetDefaultBlendTime(in.Float("defaultBlend", b.DefaultBlendTime()));
  b.SetIgnoreTimeScale(in.Bool("ignoreTimeScale", b.IgnoreTimeScale()));
  // The test keeps an absent field silent. Without it the lookup could not tell a curve that was
  // left out from a name ParseEase does not know.
  if (in.Has("ease")) {
    if (auto ease = ParseEase(in.String("ease"))) {
      b.SetBlendEase(*ease);
    } else {
      in.Warn("field 'ease' is not the name of an easing curve; the default is used.");
    }
  }
}

// Nested members are read with nlohmann's typed getters, which throw on a value of the wrong
// type; that must not escape the loader, so it becomes a Warning and the defaults stay.
template <class T>
std::function<void(T&, ComponentFields&)> Guarded(void (*read)(T&, ComponentFields&)) {
  // The reader is captured by value as a plain function pointer, so the returned function owns all
  // it needs. Only JSON exceptions are caught; others pass through. A throw ends the reader where
  // it stands: what it had already written to the component stays, and the fields after that point
  // are not read. For example, a burst {"time": "x"} throws in value() and ends ReadParticleSystem
  // before its new system is put in place.
  return [read](T& component, ComponentFields& in) {
    try {
      read(component, in);
    } catch (const json::exception& e) {
      in.Warn(
          fmt::format("a field has a value of the wrong type ({}); the rest keeps its "
                      "defaults.",
                      e.what()));
    }
  };
}

}  // namespace

// Guarded deduces the component type from the reader's first parameter, and the reader must match
// the type given to Register. A new component needs a reader of the same form and a line here.
void RegisterRenderComponents(ComponentFactory& factory) {
  factory.Register<MeshRenderer>(Guarded(ReadMeshRenderer));
  factory.Register<CameraComponent>(Guarded(ReadCamera));
  factory.Register<LightComponent>(Guarded(ReadLight));
  factory.Register<RenderSettings>(Guarded(ReadRenderSettings));
  factory.Register<ParticleSystemComponent>(Guarded(ReadParticleSystem));
  factory.Register<VirtualCamera>(Guarded(ReadVirtualCamera));
  factory.Register<CameraBrain>(Guarded(ReadCameraBrain));
}

}  // namespace platform
