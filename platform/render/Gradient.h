#pragma once
// A colour gradient over t in 0..1: colour keys and alpha keys, each kept sorted by time.
//
// Evaluate blends linearly between the neighbouring keys (in Fixed mode each key's value
// covers the stretch from the previous key up to it); before the first key and after the last the
// end key's value holds. A gradient with no colour keys is white, one with no alpha keys is opaque.
// Times outside 0..1 and non-finite values are clamped when keys are set, so Evaluate always
// returns finite colours.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace platform {

struct GradientColorKey {
  glm::vec3 color{1.0f};
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  Gradient() = default;
  // A gradient from one colour (with its alpha) at t = 0 to another at t = 1.
  Gradient(const glm::vec4& from, const glm::vec4& to);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  glm::vec4 Evaluate(float t) const;

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace platform
