/*
 * Tells the component factory how to turn the JSON of an entity asset into its collections and
 * small widgets. Each registration may carry a reader, which receives the component and a
 * ComponentFields view of its JSON and copies the fields across. Plain fields go straight through
 * ComponentFields, while lists of curves, gradients and clip transitions pass through the local
 * helpers, which check the JSON shape before converting. Bad data is reported through
 * ComponentFields::Warn and replaced by an empty or default value, so loading carries on. List
 * elements are addressed by position, so the hand-written list readers add exactly one element per
 * JSON entry, even for a malformed one.
 */
#include "presentation/entity/EntityComponents.h"

#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/EulerAngles.h"
#include "presentation/entity/AnimPlayerCollection.h"
#include "presentation/entity/AnimationCurveCollection.h"
#include "presentation/entity/AutoHide.h"
#include "presentation/entity/ClipAutoPlay.h"
#include "presentation/entity/ClipCollection.h"
#include "presentation/entity/ForceFollow.h"
#include "presentation/entity/GradientCollection.h"
#include "presentation/entity/MaterialCollection.h"
#include "presentation/entity/MeshCollection.h"
#include "presentation/entity/RendererCollection.h"
#include "presentation/entity/SkeletonRestart.h"
#include "presentation/entity/StringCollection.h"
#include "presentation/entity/TextureCollection.h"
#include "presentation/entity/TransformCollection.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gobble {
namespace {

using nlohmann::json;
using platform::ComponentFields;

// The array field `key`, or nullptr (with a Warning when it is there but no array).
const json* ArrayField(ComponentFields& in, const char* key) {
  const json* value = in.Field(key);
  if (value == nullptr) return nullptr;
  // An absent field is allowed and stays silent; only a wrong type warns. Callers treat both as an
  // empty list and return early.
  if (!value->is_array()) {
    in.Warn(fmt::format("field '{}' should be an array; the list is empty.", key));
    return nullptr;
  }
  return value;
}

// The type test has to come first, because get<double> throws on a value that is not a number,
// such as a string or null.
bool Finite(const json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// [[time, value], ...]; a malformed key is skipped with a Warning.
AnimationCurve ReadCurve(ComponentFields& in, const json& value, size_t index) {
  AnimationCurve curve;
  // The empty curve returned here still takes its slot in curveGroup, and AnimationCurve::Evaluate
  // gives 0 for it.
  if (!value.is_array()) {
    in.Warn(fmt::format("curveGroup[{}] should be an array of [time, value] keys.", index));
    return curve;
  }
  for (const json& key : value) {
    // The size test guards the indexing, since operator[] on a const json array does no bounds
    // check. [0.5, 1] is kept, while [0.5] and [0.5, "1"] are skipped. Dropping a key is harmless
    // to the others because keys are looked up by time, not by position.
    if (key.is_array() && key.size() == 2 && Finite(key[0]) && Finite(key[1])) {
      curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    } else {
      in.Warn(fmt::format("curveGroup[{}]: a key that is not [time, value] is skipped.", index));
    }
  }
  // Evaluate needs keys in time order, but the asset may list them in any order.
  platform::SortKeys(curve.keys);
  return curve;
}

// {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...], "mode": "Blend"}.
platform::Gradient ReadGradient(ComponentFields& in, const json& value, size_t index) {
  platform::Gradient gradient;
  if (!value.is_object()) {
    in.Warn(fmt::format("gradientGroup[{}] should be an object; a white gradient is used.", index));
    return gradient;
  }
  std::vector<platform::GradientColorKey> colors;
  std::vector<platform::GradientAlphaKey> alphas;
  if (auto it = value.find("colorKeys"); it != value.end() && it->is_array()) {
    for (const json& k : *it) {
      // Time comes last here and in the alpha keys, unlike curve keys, where it comes first: [1,
      // 0, 0, 0.5] is red at time 0.5.
      if (k.is_array() && k.size() == 4 && Finite(k[0]) && Finite(k[1]) && Finite(k[2]) &&
          Finite(k[3])) {
        colors.push_back({glm::vec3(k[0].get<float>(), k[1].get<float>(), k[2].get<float>()),
                          k[3].get<float>()});
      } else {
        in.Warn(
            fmt::format("gradientGroup[{}]: a colour key that is not [r, g, b, time] is "
                        "skipped.",
                        index));
      }
    }
  }
  if (auto it = value.find("alphaKeys"); it != value.end() && it->is_array()) {
    for (const json& k : *it) {
      if (k.is_array() && k.size() == 2 && Finite(k[0]) && Finite(k[1])) {
        alphas.push_back({k[0].get<float>(), k[1].get<float>()});
      } else {
        in.Warn(fmt::format("gradientGroup[{}]: an alpha key that is not [alpha, time] is skipped.",
                            index));
      }
    }
  }
  // Colour and alpha keys are gathered separately and may differ in number and times. A list that
  // is absent or not an array arrives here empty.
  gradient.SetKeys(std::move(colors), std::move(alphas));
  if (auto it = value.find("mode"); it != value.end()) {
    // A mode that is not a string compares unequal to both names, so it ends in the warning too.
    // After the warning, as when the field is absent, the gradient keeps the mode it already has.
    if (*it == "Fixed") {
      gradient.SetMode(platform::GradientMode::Fixed);
    } else if (*it != "Blend") {
      in.Warn(fmt::format("gradientGroup[{}]: mode should be \"Blend\" or \"Fixed\".", index));
    }
  }
  return gradient;
}

// Returns nullopt after a Warning that puts `where` before the parser's error, for example
// "clipGroup[1]: ...". The caller picks the substitute.
std::optional<platform::ClipTransition> ReadTransition(ComponentFields& in, const json& value,
                                                       const std::string& where) {
  std::string error;
  std::optional<platform::ClipTransition> transition =
      platform::ClipTransition::FromJson(value, error);
  if (!transition) in.Warn(fmt::format("{}: {}", where, error));
  return transition;
}

}  // namespace

void RegisterEntityComponents(platform::ComponentFactory& factory) {
  factory.Register<ClipCollection>([](ClipCollection& c, ComponentFields& in) {
    const json* list = ArrayField(in, "clipGroup");
    if (list == nullptr) return;
    // A bad element keeps its place (as an empty transition) so later ids keep their meaning.
    for (size_t i = 0; i < list->size(); ++i)
      c.clipGroup.push_back(ReadTransition(in, (*list)[i], fmt::format("clipGroup[{}]", i))
                                .value_or(platform::ClipTransition{}));
  });
  factory.Register<AnimPlayerCollection>([](AnimPlayerCollection&, ComponentFields& in) {
    // The list is filled through the member pointer, so the component parameter stays unnamed.
    in.RefList("animPlayerGroup", &AnimPlayerCollection::animPlayerGroup);
  });
  factory.Register<AnimationCurveCollection>([](AnimationCurveCollection& c, ComponentFields& in) {
    const json* list = ArrayField(in, "curveGroup");
    if (list == nullptr) return;
    // With three entries and a malformed second one, ids 0, 1 and 2 all exist and id 2 is still
    // the third curve.
    for (size_t i = 0; i < list->size(); ++i) c.curveGroup.push_back(ReadCurve(in, (*list)[i], i));
  });
  factory.Register<StringCollection>(
      [](StringCollection& c, ComponentFields& in) { c.stringGroup = in.Strings("stringGroup"); });
  factory.Register<MaterialCollection>([](MaterialCollection& c, ComponentFields& in) {
    c.materialGroup = in.Strings("materialGroup");
  });
  factory.Register<MeshCollection>(
      [](MeshCollection& c, ComponentFields& in) { c.meshGroup = in.Strings("meshGroup"); });
  factory.Register<TextureCollection>([](TextureCollection& c, ComponentFields& in) {
    c.textureGroup = in.Strings("textureGroup");
  });
  factory.Register<RendererCollection>([](RendererCollection&, ComponentFields& in) {
    in.RefList("rendererGroup", &RendererCollection::rendererGroup);
  });
  factory.Register<GradientCollection>([](GradientCollection& c, ComponentFields& in) {
    const json* list = ArrayField(in, "gradientGroup");
    if (list == nullptr) return;
    for (size_t i = 0; i < list->size(); ++i)
      c.gradientGroup.push_back(ReadGradient(in, (*list)[i], i));
  });
  factory.Register<TransformCollection>([](TransformCollection&, ComponentFields& in) {
    in.RefList("transformGroup", &TransformCollection::transformGroup);
  });

  factory.Register<ForceFollow>([](ForceFollow& f, ComponentFields& in) {
    in.Ref("followTrans", &ForceFollow::followTrans);
    // Passing the current value as the fallback leaves the defaults defined in ForceFollow alone.
    f.followLerp = in.Float("followLerp", f.followLerp);
    f.followOffset = in.Vec3("followOffset", f.followOffset);
    f.rotateOffset = in.Rotation("rotateOffset", f.rotateOffset);
  });
  // No reader is given because AutoHide has no fields to set from the asset.
  factory.Register<AutoHide>();
  factory.Register<ClipAutoPlay>([](ClipAutoPlay& c, ComponentFields& in) {
    // Without a "clip" field the default transition stays and nothing is logged; a malformed one
    // warns and becomes an empty transition.
    if (const json* clip = in.Field("clip"))
      c.clip = ReadTransition(in, *clip, "clip").value_or(platform::ClipTransition{});
  });
  factory.Register<SkeletonRestart>([](SkeletonRestart& s, ComponentFields& in) {
    s.startAnimation = in.String("startAnimation");
    in.Ref("skeletonAnimation", &SkeletonRestart::skeletonAnimation);
  });
}

}  // namespace gobble
