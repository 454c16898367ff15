/*
 * Steps particle systems through 0.01 s frames and checks when they stop, how long they last,
 * where particles appear and what the seed and simulation space change. The usual path is Burst, a
 * few field changes, Play, then Frames, with Particles read afterwards. A burst at time 0 is born
 * in frame 1, so ages count from there, and frame counts sit just before and after each expected
 * moment.
 */
#include "engine/motion/particles.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/node.h"
#include "motion_fixture.h"

namespace engine {
namespace {

using ParticleTest = MotionTest;

// With no start on awake and no steady rate, nothing is emitted until Play, and then exactly count
// particles at time 0. Callers can still change fields before Play.
ParticleSystem& Burst(Node& node, int count, float lifetime) {
  auto& ps = node.Add<ParticleSystem>();
  ps.playOnAwake = false;
  ps.rateOverTime = 0;
  ps.bursts = {{.time = 0, .count = count}};
  ps.startLifetime = lifetime;
  ps.duration = 1;
  return ps;
}

TEST_F(ParticleTest, StopCallbackWaitsForTheLastParticleAndFiresOnce) {
  Node& effect = world.CreateNode("effect");
  Node& sparks = effect.AddChild("sparks");
  ParticleSystem& ps = Burst(effect, 5, 0.3f);
  ParticleSystem& child = Burst(sparks, 3, 0.15f);
  int stopped = 0, childStopped = 0;
  ps.onStopped = [&] { ++stopped; };
  child.onStopped = [&] { ++childStopped; };
  ps.Play();
  // Only the parent was told to play, so this shows that Play reaches child systems.
  EXPECT_TRUE(child.IsPlaying());
  Frames(10);
  EXPECT_EQ(ps.Particles().size(), 5u);
  ps.Stop();  // the child too; particles live out
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Frames(5);
  EXPECT_EQ(childStopped, 0);
  Frames(1);  // born in frame 1, 0.15 s ago
  EXPECT_EQ(childStopped, 1);
  Frames(14);
  EXPECT_EQ(stopped, 0);
  // Frame 30: the burst is 0.29 s old, one frame short of its 0.3 s life.
  EXPECT_TRUE(ps.IsAlive(false));
  Frames(1);  // 0.3 s after the burst
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(ps.IsAlive());
  Frames(20);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, NonLoopingSystemReportsAfterItsDurationAndLastParticle) {
  Node& effect = world.CreateNode("effect");
  ParticleSystem& ps = Burst(effect, 2, 0.5f);
  ps.looping = false;
  ps.duration = 0.2f;
  ps.rateOverTime = 100;
  double stoppedAt = -1;
  ps.onStopped = [&] { stoppedAt = Now(); };
  ps.Play();
  Frames(21);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Frames(60);
  // The last particle was born just before 0.2 s and lives 0.5 s.
  EXPECT_NEAR(stoppedAt, 0.7, 0.02);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, TotalDurationCoversDelayDurationAndLongestLifetimeOfTheWholeTree) {
  Node& root = world.CreateNode("effect");
  auto& ps = root.Add<ParticleSystem>();
  ps.startDelay = MinMaxCurve::Between(0.1f, 0.3f);
  ps.duration = 1;
  // The larger bound comes first here, so the longest life must be the maximum of the two, not the
  // second: 0.3 + 1 + 2 = 3.3.
  ps.startLifetime = MinMaxCurve::Between(2, 0.5f);
  EXPECT_FLOAT_EQ(TotalDuration(ps), 3.3f);
  // The curve falls from 4 to 1 and is scaled by 0.5, so its peak is 2 and the total stays 3.3.
  ps.startLifetime = MinMaxCurve::OfCurve(AnimationCurve::Linear(0, 4, 1, 1), 0.5f);
  EXPECT_FLOAT_EQ(TotalDuration(ps), 3.3f);
  Node& trail = root.AddChild("trail");
  trail.SetActive(false);
  auto& child = trail.Add<ParticleSystem>();
  child.duration = 4;
  child.startLifetime = 0.5f;
  // The inactive child counts too, and the longest system wins rather than the sum: 4 + 0.5 = 4.5
  // against 3.3.
  EXPECT_FLOAT_EQ(TotalDuration(root), 4.5f);
  EXPECT_FLOAT_EQ(TotalDuration(world.CreateNode("empty")), 0);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticlesAsDescribed) {
  using Type = ParticleShape::Type;
  struct Case {
    Type type;
    bool (*fits)(const Particle&);
  };
  const Case cases[] = {
      {Type::Point, [](const Particle& p) { return glm::length(p.position) < 1e-5f; }},
      {Type::Circle,
       [](const Particle& p) {
         return p.position.z == 0 && glm::length(p.position) <= 2.0001f && std::abs(p.velocity.z) < 1e-5f;
       }},
      {Type::Cone,
       [](const Particle& p) {
         // Speed is 1, so velocity.z is the cosine of the angle from the z axis: at least about
         // 0.866 for 30 degrees.
         return glm::length(p.position) <= 2.0001f && p.velocity.z >= std::cos(glm::radians(30.001f));
       }},
      {Type::Sphere,
       [](const Particle& p) {
         return glm::length(p.position) <= 2.0001f && glm::dot(glm::normalize(p.position), p.velocity) > 0.9999f;
       }},
      {Type::BoxEdge,
       [](const Particle& p) {
         // An edge point touches two faces of the unit box, at -0.5 or 0.5, and a corner three.
         int onFace = 0;
         for (int i = 0; i < 3; ++i) onFace += std::abs(std::abs(p.position[i]) - 0.5f) < 1e-5f;
         return onFace >= 2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Node& node = world.CreateNode("fx");
    ParticleSystem& ps = Burst(node, 40, 1);
    ps.shape = {.type = c.type, .radius = 2, .angle = 30};
    ps.startSpeed = 1;
    ps.Play();
    Frame();
    ASSERT_EQ(ps.Particles().size(), 40u);
    for (const Particle& p : ps.Particles()) EXPECT_TRUE(c.fits(p));
  }
}

TEST_F(ParticleTest, SameSeedSameParticlesAndWorldSpaceLeavesThemBehind) {
  auto emit = [&](uint32_t seed, SimulationSpace space) {
    Node& node = world.CreateNode("fx");
    node.SetPosition({10, 0, 0});
    ParticleSystem& ps = Burst(node, 20, 1);
    ps.shape.type = ParticleShape::Type::Sphere;
    ps.startSize = MinMaxCurve::Between(0.5f, 1.5f);
    ps.useAutoRandomSeed = false;
    ps.randomSeed = seed;
    ps.simulationSpace = space;
    ps.gravityModifier = 1;
    ps.Play();
    Frame();
    // Moved after birth: local particles keep their offsets from the node, world ones stay near x
    // = 10.
    node.SetPosition({0, 0, 0});
    Frame();
    return ps.Particles();
  };
  auto a = emit(7, SimulationSpace::Local), b = emit(7, SimulationSpace::Local), c = emit(8, SimulationSpace::Local);
  ASSERT_EQ(a.size(), 20u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
  }
  EXPECT_NE(a[0].position, c[0].position);
  EXPECT_NEAR(a[0].velocity.y - b[0].velocity.y, 0, 1e-6);
  auto w = emit(7, SimulationSpace::World);
  EXPECT_GT(w[0].position.x, 7);  // stayed near where it was born, at x = 10
  EXPECT_NEAR(w[0].position.x - 10, a[0].position.x, 0.05f);
}

}  // namespace
}  // namespace engine
