/*
 * Runs a particle system on the CPU. Simulate first ages, moves and removes the live particles,
 * then walks the emission clock through the step, firing bursts and paying out the steady rate
 * through Emit. New particles are therefore not moved until the next step. All random values come
 * from one shared state, so the order and number of draws decide what every later particle looks
 * like.
 */
#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

uint64_t SeedFor(uint32_t seed) {
  // Shared by all systems and atomic, so systems created on different threads still take different
  // numbers.
  static std::atomic<uint32_t> next{1};
  const uint64_t s = seed != 0 ? seed : next.fetch_add(1);
  // splitmix64 of the seed, so that neighbouring seeds give unrelated sequences.
  uint64_t z = s + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The xorshift generator would stay at zero for good if it started there.
  return z != 0 ? z : 1;
}

// A frame loop that stalls for seconds must not make a short looping system spin through
// thousands of cycles in one step.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

// settings_ is declared before random_ and so is initialized first, which the seed relies on. The
// seed is read only here: changing it in the settings later has no effect.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : settings_(std::move(settings)), random_(SeedFor(settings_.randomSeed)) {}

float ParticleSystem::NextFloat() {
  // xorshift64*: small, fast and the same everywhere.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  const uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly. The largest result is (2^24 - 1) / 2^24,
  // whereas more bits could round up to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

// Takes one random number even when min equals max, so turning a range into a constant does not
// shift the draws that follow. A range of 2 to 6 with t = 0.25 gives 3.
float ParticleSystem::Sample(const MinMaxFloat& range) {
  const float lo = Finite(range.min, 0.0f);
  const float hi = Finite(range.max, lo);
  const float t = NextFloat();
  return lo + (hi - lo) * t;
}

glm::vec4 ParticleSystem::SampleStartColor() {
  const ParticleStartColor& c = settings_.startColor;
  switch (c.mode) {
    case ParticleColorMode::Color:
      return c.color;
    case ParticleColorMode::TwoColors: {
      const float t = NextFloat();
      return c.color + (c.color2 - c.color) * t;
    }
    case ParticleColorMode::Gradient: {
      const float d = Finite(settings_.duration, 1.0f);
      // During Simulate, time_ is still the start of the window being emitted, so all particles of
      // that window get the same gradient colour.
      return c.gradient.Evaluate(d > 0.0f ? time_ / d : 0.0f);
    }
    case ParticleColorMode::RandomColor:
      return c.gradient.Evaluate(NextFloat());
  }
  return c.color;
}

// Worked out at each use because the settings can be edited at any time; a negative maximum counts
// as 0.
size_t ParticleSystem::Limit() const {
  return static_cast<size_t>(std::clamp(settings_.maxParticles, 0, kParticleLimit));
}

void ParticleSystem::Play() {
  if (state_ == State::Playing) return;
  // Only a stopped system starts over. A paused one keeps its clock, its fractional emission and
  // whether it had already finished emitting.
  if (state_ == State::Stopped) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    emitting_ = true;
  }
  state_ = State::Playing;
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

// Particles left alive go on moving and ageing in Simulate until they die, although the state is
// already Stopped.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Stop has to come first, as Play does nothing while playing. The random state is not reset, so
// the replay continues the sequence instead of repeating it.
void ParticleSystem::Restart() {
  Stop(ParticleStopBehavior::StopEmittingAndClear);
  Play();
}

void ParticleSystem::Emit(int count, const glm::mat4& emitterToWorld) {
  const size_t limit = Limit();
  if (count <= 0 || particles_.size() >= limit) return;
  const size_t n = std::min(static_cast<size_t>(count), limit - particles_.size());
  const bool world = settings_.simulationSpace == ParticleSimulationSpace::World;
  const ParticleShape& shape = settings_.shape;
  const float radius = std::max(Finite(shape.radius, 0.0f), 0.0f);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
      if (shape.type == ParticleShapeType::Cone) {
        // The square root spreads points evenly over the disc's area. The same f scales the tilt,
        // so particles lean outward more towards the rim: with an angle of 25 degrees, f = 0.5
        // starts halfway out and tilts by 12.5 degrees.
        const float f = std::sqrt(NextFloat());
        const float phi = NextFloat() * glm::two_pi<float>();
        const float spread = glm::radians(std::clamp(Finite(shape.angle, 0.0f), 0.0f, 90.0f)) * f;
        position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * f);
        direction = glm::vec3(std::sin(spread) * std::cos(phi), std::sin(spread) * std::sin(phi),
                              std::cos(spread));
      } else {
        // A uniform direction, then a uniform depth inside the ball.
        const float z = NextFloat() * 2.0f - 1.0f;
        const float phi = NextFloat() * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
        // Mirrors the lower half instead of drawing again, so both ball shapes use the same count
        // of random numbers.
        if (shape.type == ParticleShapeType::Hemisphere) direction.z = std::abs(direction.z);
        // Volume grows with the cube of the radius, so the cube root gives an even filling: a draw
        // of 0.125 lands at half the radius.
        position = direction * (radius * std::cbrt(NextFloat()));
      }
    }
    Particle p;
    // The lower bound keeps the lifetime above zero, which the age calculations divide by.
    // Reordering these samples would change the particles a given seed produces.
    p.startLifetime = std::max(Sample(settings_.startLifetime), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    const float speed = Sample(settings_.startSpeed);
    p.startSize = std::max(Sample(settings_.startSize), 0.0f);
    p.rotation = Sample(settings_.startRotation);
    p.startColor = SampleStartColor();
    if (world) {
      position = glm::vec3(emitterToWorld * glm::vec4(position, 1.0f));
      // The 3x3 part leaves out translation, and normalizing below removes scale, so a scaled
      // emitter does not change the start speed.
      const glm::vec3 d = glm::mat3(emitterToWorld) * direction;
      const float len = glm::length(d);
      direction = len > 1e-12f ? d / len : direction;
    }
    p.position = position;
    p.velocity = direction * speed;
    particles_.push_back(p);
  }
}

// Covers the window from `from` up to but not including `to`, so adjoining windows never fire a
// burst twice. With time 0.5, interval 0.2 and 3 cycles, the window 0.6 to 0.8 fires only the
// repeat at 0.7.
void ParticleSystem::EmitBursts(float from, float to, const glm::mat4& emitterToWorld) {
  for (const ParticleBurst& b : settings_.bursts) {
    const int cycles = std::clamp(b.cycles, 1, 1000);
    const float interval = std::max(Finite(b.interval, 0.01f), 1e-4f);
    for (int k = 0; k < cycles; ++k) {
      const float t = Finite(b.time, 0.0f) + interval * static_cast<float>(k);
      // Repeat times rise with k, so no later one can fall inside the window.
      if (t >= to) break;
      if (t >= from) Emit(b.count, emitterToWorld);
    }
  }
}

void ParticleSystem::Simulate(float dt, const glm::mat4& emitterToWorld) {
  if (!std::isfinite(dt) || dt < 0.0f || state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;

  // Age and move the live particles.
  glm::vec3 gravity(0.0f, -kGravity * Finite(settings_.gravityModifier, 0.0f), 0.0f);
  if (settings_.simulationSpace == ParticleSimulationSpace::Local && gravity.y != 0.0f) {
    // Gravity pulls down the world, whatever way the emitter is turned.
    const glm::mat3 m(emitterToWorld);
    // Undoes the emitter's rotation and scale: under a scale of 2 the local pull is halved, which
    // looks like normal gravity in the world. A matrix that cannot be inverted leaves gravity
    // along local -Y.
    if (std::abs(glm::determinant(m)) > 1e-12f) gravity = glm::inverse(m) * gravity;
  }
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so the move already uses the new speed. Swapping the two
    // lines would alter every path.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Order-keeping removal: the oldest live particle stays first, which callers that follow
  // "the first particle" rely on.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return !(p.remainingLifetime > 0.0f); }),
                   particles_.end());
  // Applies a maximum lowered since the last step; the newest particles, at the end, are the ones
  // cut.
  if (particles_.size() > Limit()) particles_.resize(Limit());

  if (state_ == State::Playing && emitting_) {
    // The lower bound makes each cycle use up time. At 0.05 s, a step of 10 s stops after 64
    // cycles, or 3.2 s, and the rest of the step is dropped.
    const float duration = std::max(Finite(settings_.duration, 1.0f), 0.05f);
    const float rate = std::max(Finite(settings_.rateOverTime, 0.0f), 0.0f);
    float remaining = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && emitting_; ++cycle) {
      const float end = std::min(time_ + remaining, duration);
      EmitBursts(time_, end, emitterToWorld);
      // Carries the fraction between steps. At 10 per second and steps of 0.25 s, the first step
      // owes 2.5, emits 2 and keeps 0.5; the next owes 3 and emits 3.
      emitDebt_ += rate * (end - time_);
      const float whole = std::floor(emitDebt_);
      if (whole >= 1.0f) {
        // Limited before the cast, since converting a float too large for int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kParticleLimit))), emitterToWorld);
        // Subtracts the whole amount even when Emit dropped some, so a full system builds up no
        // backlog to release later.
        emitDebt_ -= whole;
      }
      remaining -= end - time_;
      time_ = end;
      if (time_ < duration) break;
      if (settings_.looping) {
        // The rest of the step runs in the next cycle: with a duration of 1, time 0.9 and dt 0.3,
        // the windows are 0.9 to 1 and then 0 to 0.2.
        time_ = 0.0f;
        if (remaining <= 0.0f) break;
      } else {
        emitting_ = false;
      }
    }
  }
  // A system that has finished emitting counts as playing until its last particle is gone.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

size_t ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return n;
}

// The span must not refer to this system's own particles, because the list is cleared before the
// span is read.
void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  particles_.clear();
  const size_t limit = Limit();
  for (const Particle& p : particles) {
    if (particles_.size() >= limit) break;
    if (p.remainingLifetime > 0.0f) particles_.push_back(p);
  }
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
  if (!settings_.colorOverLifetime) return p.startColor;
  // Age runs from 0 at birth to 1 at death: a lifetime of 4 s with 1 s left gives 0.75.
  const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  return p.startColor * settings_.colorOverLifetime->Evaluate(age);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  const float end = Finite(settings_.sizeAtDeath, 1.0f);
  if (end == 1.0f) return p.startSize;
  const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  // A start size of 2 with an end fraction of 0.5 gives 1.5 at half the lifetime. The clamp covers
  // particles written back with more time left than their start lifetime.
  return p.startSize * (1.0f + (end - 1.0f) * std::clamp(age, 0.0f, 1.0f));
}

}  // namespace platform
