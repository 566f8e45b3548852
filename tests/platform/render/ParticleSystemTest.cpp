// The particle simulation: emission, bursts, lifetime, gravity, limits, play states and the
// live particle array.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

using namespace platform;

// Steps particle systems by hand and checks their counts, motion and play states. The shared
// settings turn off emission and speed, so a test switches on what it needs. Particles come in
// through Play followed by Simulate, through Emit, or through SetParticles; Simulate then ages,
// moves and removes them. Time passes only in those Simulate calls, and the seed is fixed, so
// results don't depend on the clock.
ParticleSettings Quiet() {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.startLifetime = 1.0f;
  s.startSpeed = 0.0f;
  s.randomSeed = 3;
  return s;
}

// Steps in equal slices, so 0.5 s at the default step takes 25 calls. The small margin keeps a
// running sum that rounds to just under `seconds` from adding one more step.
void Advance(ParticleSystem& ps, float seconds, float step = 0.02f) {
  for (float t = 0.0f; t < seconds - 1e-6f; t += step) ps.Simulate(step);
}

TEST(ParticleSystem, RateEmitsItsCountPerSecondAndLifetimeRemovesThem) {
  ParticleSettings s = Quiet();
  s.rateOverTime = 10.0f;
  s.startLifetime = 0.5f;
  ParticleSystem ps(s);
  ps.Play();
  Advance(ps, 1.0f);
  // Particles younger than half a second remain: about 5 of the 10 emitted.
  EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 5.0, 1.0);
  // The same rate with a lifetime longer than the test: 10 per second for 2 s leaves all 20, which
  // shows that the lower count above came from ageing.
  s.startLifetime = 100.0f;
  ParticleSystem longLived(s);
  longLived.Play();
  Advance(longLived, 2.0f);
  EXPECT_NEAR(static_cast<double>(longLived.ParticleCount()), 20.0, 1.0);
}

TEST(ParticleSystem, BurstsFireOncePerCycleAtTheirTime) {
  ParticleSettings s = Quiet();
  s.duration = 1.0f;
  s.startLifetime = 100.0f;
  // Each burst is a time, a count, a number of cycles and the gap between cycles. The second one
  // emits 3 at 0.5 and 3 more at 0.6, so one loop of 1 s gives 5 + 3 * 2 = 11.
  s.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.1f}};
  ParticleSystem ps(s);
  ps.Play();
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.ParticleCount(), 5u);  // the burst at 0 on the first step
  Advance(ps, 0.5f);
  EXPECT_EQ(ps.ParticleCount(), 8u);  // first cycle of the second burst at 0.5
  Advance(ps, 0.2f);
  EXPECT_EQ(ps.ParticleCount(), 11u);  // its second cycle at 0.6
  // The clock goes from about 0.72 to 1.12, past the loop point at 1.0 but short of the second
  // burst's next turn at 1.5.
  Advance(ps, 0.4f);
  EXPECT_EQ(ps.ParticleCount(), 16u);  // looped: the burst at 0 again
  // One long stall never fires a burst more than once per cycle it covers.
  ParticleSystem stalled(s);
  stalled.Play();
  // One step covers three whole loops of 11 particles. The burst at time 0 of a fourth loop must
  // not be counted yet.
  stalled.Simulate(3.0f);
  EXPECT_EQ(stalled.ParticleCount(), 3u * 11u);
}

TEST(ParticleSystem, NonLoopingStopsEmittingAndEndsWhenItsParticlesDie) {
  ParticleSettings s = Quiet();
  s.looping = false;
  s.duration = 0.5f;
  s.rateOverTime = 20.0f;
  s.startLifetime = 0.3f;
  ParticleSystem ps(s);
  ps.Play();
  // Emission ends here, but particles born in the last 0.3 s are still alive, and the system
  // counts as playing until they are gone.
  Advance(ps, 0.5f);
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_GT(ps.ParticleCount(), 0u);
  // The youngest particle was born by 0.5 s and lives 0.3 s, so 0.4 s more outlasts them all.
  Advance(ps, 0.4f);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsAlive());
  ps.Play();  // a finished system starts over
  Advance(ps, 0.1f);
  EXPECT_GT(ps.ParticleCount(), 0u);
}

TEST(ParticleSystem, GravityAndSpeedMoveParticles) {
  ParticleSettings s = Quiet();
  s.gravityModifier = 1.0f;
  s.startSpeed = 2.0f;
  s.startLifetime = 10.0f;
  s.shape.enabled = false;  // from the origin heading +Z
  ParticleSystem ps(s);
  // Emit works without Play, and Simulate still moves the particles it made.
  ps.Emit(1);
  Advance(ps, 1.0f, 0.01f);
  const Particle& p = ps.Particles().front();
  EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3f);
  EXPECT_NEAR(p.velocity.z, 2.0f, 1e-5f);
  EXPECT_NEAR(p.position.z, 2.0f, 1e-3f);
  // The loose tolerance allows for stepping: with 0.01 s steps the fall differs from the exact
  // curve by about half of kGravity times 0.01.
  EXPECT_NEAR(p.position.y, -0.5f * ParticleSystem::kGravity, 0.1f);

  // A local system turned upside down still falls down the world.
  ParticleSystem flipped(s);
  flipped.Emit(1);
  const glm::mat4 upsideDown = glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(0, 0, 1));
  for (int i = 0; i < 100; ++i) flipped.Simulate(0.01f, upsideDown);
  // Half a turn about Z makes local +Y point down in the world, so the local velocity has to grow
  // in the positive direction.
  EXPECT_NEAR(flipped.Particles().front().velocity.y, ParticleSystem::kGravity, 1e-3f);
}

TEST(ParticleSystem, WorldSpaceParticlesStartAtTheEmitter) {
  ParticleSettings s = Quiet();
  s.simulationSpace = ParticleSimulationSpace::World;
  s.shape.enabled = false;
  s.startSpeed = 1.0f;
  ParticleSystem ps(s);
  // The rotation applies first and the translation second, so the emitter's origin lands at x = 5
  // and only its heading turns.
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)) *
                       glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0));
  ps.Emit(1, at);
  const Particle& p = ps.Particles().front();
  EXPECT_NEAR(p.position.x, 5.0f, 1e-5f);
  // +Z turned a quarter about +Y points along +X.
  EXPECT_NEAR(p.velocity.x, 1.0f, 1e-5f);
}

TEST(ParticleSystem, MaxParticlesCapsEveryWayIn) {
  ParticleSettings s = Quiet();
  s.maxParticles = 7;
  s.startLifetime = 100.0f;
  s.bursts = {{0.0f, 50, 1, 0.01f}};
  ParticleSystem ps(s);
  ps.Play();
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.ParticleCount(), 7u);
  ps.Emit(5);
  EXPECT_EQ(ps.ParticleCount(), 7u);
  // Default particles must count as live, because SetParticles drops dead ones; otherwise 7 would
  // say nothing about the cap.
  std::vector<Particle> many(20);
  ps.SetParticles(many);
  EXPECT_EQ(ps.ParticleCount(), 7u);
  ps.Settings().maxParticles = -5;  // broken settings clamp to nothing, never crash
  // The changed limit acts on this step, which also removes the 7 particles already alive.
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST(ParticleSystem, LiveParticlesCanBeReadAndWrittenBack) {
  ParticleSettings s = Quiet();
  s.startLifetime = 5.0f;
  ParticleSystem ps(s);
  ps.Emit(4);
  std::vector<Particle> buffer(10);
  // The return value is the number of entries filled. The other six slots of the buffer keep their
  // default particles, so the write-back below passes only the first n.
  const size_t n = ps.GetParticles(buffer);
  ASSERT_EQ(n, 4u);
  for (size_t i = 0; i < n; ++i) buffer[i].position = glm::vec3(static_cast<float>(i), 1, 0);
  buffer[2].remainingLifetime = 0.0f;  // written back dead: dropped
  ps.SetParticles(std::span<const Particle>(buffer.data(), n));
  ASSERT_EQ(ps.ParticleCount(), 3u);
  EXPECT_EQ(ps.Particles()[0].position, glm::vec3(0, 1, 0));
  // Particles 0, 1 and 3 survive in their order, so the last one has x = 3.
  EXPECT_EQ(ps.Particles()[2].position, glm::vec3(3, 1, 0));
  // The oldest particle stays first as younger ones die around it.
  ps.Particles();
  std::vector<Particle> staggered(3);
  for (int i = 0; i < 3; ++i) {
    // The middle particle has 0.05 s left and dies in the single 0.1 s step; its neighbours have a
    // full second.
    staggered[static_cast<size_t>(i)].remainingLifetime = i == 1 ? 0.05f : 1.0f;
    staggered[static_cast<size_t>(i)].position.x = static_cast<float>(i);
  }
  ps.SetParticles(staggered);
  ps.Simulate(0.1f);
  ASSERT_EQ(ps.ParticleCount(), 2u);
  EXPECT_EQ(ps.Particles()[0].position.x, 0.0f);
  EXPECT_EQ(ps.Particles()[1].position.x, 2.0f);
}

TEST(ParticleSystem, RandomStartColoursComeFromTheGradientAndSeedsRepeat) {
  ParticleSettings s = Quiet();
  s.startColor.mode = ParticleColorMode::RandomColor;
  s.startColor.gradient = Gradient({1, 0, 0, 1}, {0, 0, 1, 1});
  s.startSize = {0.5f, 1.5f};
  s.randomSeed = 42;
  ParticleSystem a(s);
  ParticleSystem b(s);
  // Both systems need the same calls in the same order, since each random draw moves the sequence
  // on.
  a.Emit(50);
  b.Emit(50);
  // Start at the opposite ends so that the first sample replaces both.
  float minRed = 1.0f;
  float maxRed = 0.0f;
  for (size_t i = 0; i < 50; ++i) {
    const glm::vec4 c = a.Particles()[i].startColor;
    EXPECT_NEAR(c.r + c.b, 1.0f, 1e-5f);  // a point of the red-to-blue line
    EXPECT_EQ(c.g, 0.0f);
    minRed = std::min(minRed, c.r);
    maxRed = std::max(maxRed, c.r);
    EXPECT_GE(a.Particles()[i].startSize, 0.5f);
    EXPECT_LE(a.Particles()[i].startSize, 1.5f);
    EXPECT_EQ(a.Particles()[i].startColor, b.Particles()[i].startColor);
    EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
  }
  // With an even spread, the chance that none of 50 samples falls in the lowest fifth is 0.8^50,
  // about 1 in 70,000, and the fixed seed makes the outcome repeat.
  EXPECT_LT(minRed, 0.2f);  // spread over the whole gradient, not one colour
  EXPECT_GT(maxRed, 0.8f);
}

TEST(ParticleSystem, PauseFreezesAndStopCanClear) {
  ParticleSettings s = Quiet();
  s.rateOverTime = 50.0f;
  s.startSpeed = 1.0f;
  s.startLifetime = 10.0f;
  ParticleSystem ps(s);
  ps.Play();
  Advance(ps, 0.2f);
  const size_t count = ps.ParticleCount();
  const glm::vec3 where = ps.Particles().front().position;
  ps.Pause();
  Advance(ps, 1.0f);
  EXPECT_EQ(ps.ParticleCount(), count);
  EXPECT_EQ(ps.Particles().front().position, where);
  ps.Play();
  Advance(ps, 0.2f);
  // Play after Pause carries on. A restart from nothing would only reach about the same 10
  // particles in 0.2 s, not more.
  EXPECT_GT(ps.ParticleCount(), count);
  ps.Stop();
  const size_t stopped = ps.ParticleCount();
  // With a 10 s lifetime none can die here, so an unchanged count means that emission has stopped.
  Advance(ps, 0.2f);
  EXPECT_EQ(ps.ParticleCount(), stopped);  // no new ones; the old ones still live
  EXPECT_TRUE(ps.IsAlive());
  ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps.IsAlive());
  // Steps that are NaN or negative must leave the cleared system empty.
  ps.Simulate(std::nanf(""));
  ps.Simulate(-1.0f);
  EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST(ParticleSystem, ColourAndSizeFollowTheParticleLife) {
  ParticleSettings s = Quiet();
  s.startLifetime = 2.0f;
  s.startSize = 2.0f;
  s.sizeAtDeath = 0.0f;
  s.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  ParticleSystem ps(s);
  ps.Emit(1);
  // Half of the 2 s life has passed, so the size is half-way from 2 to 0 and the alpha half-way
  // from 1 to 0.
  ps.Simulate(1.0f);
  const Particle& p = ps.Particles().front();
  EXPECT_NEAR(ps.CurrentSize(p), 1.0f, 1e-5f);
  EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-5f);
}

}  // namespace
