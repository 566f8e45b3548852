#pragma once
// A particle system's simulation: emission by rate and bursts from a simple shape, lifetime,
// start speed, size, rotation and colour (one colour, between two, along a gradient over the
// system's duration, or a random point of a gradient), gravity, colour and size over each
// particle's life, and the live particles, which callers may read and write back.
//
// Promises:
// - Simulate advances only while playing (or stopped with particles still alive); pausing
//   freezes everything; a system that does not loop stops emitting after its duration and
//   reports IsPlaying() false once its last particle has died;
// - bursts fire once per cycle of the duration, each at the first step whose time window
//   [t, t + dt) holds the burst time (a burst at 0 fires on the first step after Play);
// - the number of live particles never exceeds maxParticles; emissions past it are dropped;
// - the same seed and the same calls give the same particles on every platform (the random
//   numbers are the system's own, not the standard library's);
// - settings out of range (negative counts or lifetimes, a zero duration, non-finite numbers)
//   are clamped when used, never trusted.
//
// Positions and velocities are in the system's local space, or in world space when
// simulationSpace is World; in that case Simulate and Emit need the emitter's world matrix.
#include "platform/render/Gradient.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A value drawn uniformly between min and max for each particle.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleColorMode : uint8_t {
  Color,        // `color`
  TwoColors,    // a random blend of `color` and `color2`
  Gradient,     // `gradient` at the system's time over its duration
  RandomColor,  // `gradient` at a random point
};

struct ParticleStartColor {
  ParticleColorMode mode = ParticleColorMode::Color;
  glm::vec4 color{1.0f};
  glm::vec4 color2{1.0f};
  Gradient gradient;
};

enum class ParticleShapeType : uint8_t {
  Sphere,      // from inside a ball, outward
  Hemisphere,  // the +Z half of the ball
  Cone,        // from a disc in the XY plane, spreading by `angle` around +Z
};

struct ParticleShape {
  bool enabled = true;  // off: every particle starts at the origin heading +Z
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // degrees, cone only
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleSimulationSpace : uint8_t { Local, World };

struct ParticleSettings {
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  MinMaxFloat startRotation{0.0f};  // degrees
  ParticleStartColor startColor;
  float gravityModifier = 0.0f;  // times 9.81 m/s² down the world's -Y
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  // Multiplies the start colour, over each particle's life (0 at birth, 1 at death).
  std::optional<Gradient> colorOverLifetime;
  // Size at death as a fraction of the start size, reached linearly.
  float sizeAtDeath = 1.0f;
  // 0: a seed of the system's own (systems made in the same order get the same seeds).
  uint32_t randomSeed = 0;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 startColor{1.0f};
  float startSize = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
};

enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

class ParticleSystem {
 public:
  static constexpr int kParticleLimit = 100000;
  static constexpr float kGravity = 9.81f;

  explicit ParticleSystem(ParticleSettings settings = {});

  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }

  // Starts from time 0 (or resumes a paused system); does nothing while playing.
  void Play();
  void Pause();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear();
  // Stop, clear and play again from time 0.
  void Restart();

  // Emits `count` particles now, whatever the play state.
  void Emit(int count, const glm::mat4& emitterToWorld = glm::mat4(1.0f));
  // Advances by dt seconds (ignored when negative or not finite).
  void Simulate(float dt, const glm::mat4& emitterToWorld = glm::mat4(1.0f));

  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool IsEmitting() const { return state_ == State::Playing && emitting_; }
  // Playing, paused, or with particles still alive.
  bool IsAlive() const { return state_ != State::Stopped || !particles_.empty(); }
  // Seconds into the current cycle of the duration.
  float Time() const { return time_; }

  size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Copies up to out.size() live particles, oldest first; returns how many.
  size_t GetParticles(std::span<Particle> out) const;
  // Replaces the live particles; ones whose remaining lifetime is not above 0 are dropped and
  // the rest cut to maxParticles.
  void SetParticles(std::span<const Particle> particles);

  glm::vec4 CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

 private:
  enum class State : uint8_t { Stopped, Playing, Paused };

  float NextFloat();  // uniform in [0, 1)
  float Sample(const MinMaxFloat& range);
  glm::vec4 SampleStartColor();
  size_t Limit() const;
  void EmitBursts(float from, float to, const glm::mat4& emitterToWorld);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint64_t random_;
};

}  // namespace platform
