/*
 * Simulates particle systems on the CPU. Each step first ages and moves the living particles and
 * removes the expired ones, then runs the emission clock through the start delay and the cycle,
 * and finally reports the end through onStopped. Stopping only ends emission unless a clear is
 * asked for, so a system stays alive until its last particle expires. The random draws for shapes
 * and start values come from one generator per system, seeded at each start.
 */
#include "engine/motion/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/context.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kGravity = 9.81f;  // world units a second squared
constexpr int kMaxCyclesPerStep = 64;

// Drawing z evenly and then an angle spreads directions evenly over the sphere. A z of 0.6 leaves
// r = 0.8 for x and y; the max guards the root against rounding below 0.
glm::vec3 RandomDirection(Random& random) {
  float z = random.Value() * 2 - 1;
  float angle = random.Value() * kTwoPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// A start point and direction in the node's local space.
void ShapePoint(const ParticleShape& shape, Random& random, glm::vec3& position, glm::vec3& direction) {
  switch (shape.type) {
    case ParticleShape::Type::Point:
      position = glm::vec3(0);
      direction = RandomDirection(random);
      return;
    case ParticleShape::Type::Circle: {
      float angle = random.Value() * kTwoPi;
      glm::vec3 out(std::cos(angle), std::sin(angle), 0);
      // The square root spreads points evenly over the disc's area; without it they would crowd at
      // the centre.
      position = out * shape.radius * std::sqrt(random.Value());
      direction = out;
      return;
    }
    case ParticleShape::Type::Cone: {
      float angle = random.Value() * kTwoPi;
      // One reach drives both position and tilt, so particles from the centre go straight along z
      // and those at the rim lean by the full angle. With an angle of 30 degrees, a draw of 0.25
      // gives reach 0.5 and a tilt of 15.
      float reach = std::sqrt(random.Value());
      glm::vec3 out(std::cos(angle), std::sin(angle), 0);
      position = out * shape.radius * reach;
      float tilt = glm::radians(shape.angle) * reach;
      direction = out * std::sin(tilt) + glm::vec3(0, 0, std::cos(tilt));
      return;
    }
    case ParticleShape::Type::Sphere:
      direction = RandomDirection(random);
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
      position = direction * shape.radius * std::cbrt(random.Value());
      return;
    case ParticleShape::Type::BoxEdge: {
      // One of the 12 edges: the axis it runs along, then its corner.
      int edge = random.Range(0, 12);
      // Four edges run along each axis, and the low two bits pick the signs of the other two. Edge
      // 7 runs along y (7 / 4 = 1) at the +z, +x corner.
      int along = edge / 4;
      glm::vec3 half = shape.box * 0.5f;
      glm::vec3 p(((edge & 1) ? 1.0f : -1.0f), ((edge & 2) ? 1.0f : -1.0f), 0);
      glm::vec3 corner(0);
      corner[along] = random.Value() * 2 - 1;
      corner[(along + 1) % 3] = p.x;
      corner[(along + 2) % 3] = p.y;
      position = corner * half;
      direction = glm::vec3(0, 0, 1);
      return;
    }
  }
}

}  // namespace

// Values

MinMaxCurve MinMaxCurve::Between(float min, float max) {
  MinMaxCurve c;
  c.mode = Mode::TwoConstants;
  c.constantMin = min;
  c.constantMax = max;
  return c;
}

MinMaxCurve MinMaxCurve::OfCurve(AnimationCurve curve, float multiplier) {
  MinMaxCurve c;
  c.mode = Mode::Curve;
  c.curve = std::move(curve);
  c.curveMultiplier = multiplier;
  return c;
}

float MinMaxCurve::Evaluate(float time, float pick) const {
  switch (mode) {
    case Mode::Constant: return constant;
    case Mode::TwoConstants: return constantMin + (constantMax - constantMin) * pick;
    case Mode::Curve: return curve.Evaluate(time) * curveMultiplier;
    case Mode::TwoCurves: {
      float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
      // The pick blends the two curves before scaling: 2 and 6 with pick 0.25 give 3, times the
      // multiplier.
      return (a + (b - a) * pick) * curveMultiplier;
    }
  }
  return constant;
}

float MinMaxCurve::Max() const {
  switch (mode) {
    case Mode::Constant: return constant;
    case Mode::TwoConstants: return std::max(constantMin, constantMax);
    case Mode::Curve: return curve.MaxKeyValue() * curveMultiplier;
    case Mode::TwoCurves: return std::max(curveMin.MaxKeyValue(), curveMax.MaxKeyValue()) * curveMultiplier;
  }
  return constant;
}

MinMaxGradient MinMaxGradient::Between(glm::vec4 a, glm::vec4 b) {
  MinMaxGradient g;
  g.mode = Mode::TwoColors;
  g.colorMin = a;
  g.colorMax = b;
  return g;
}

glm::vec4 MinMaxGradient::Evaluate(float time, float pick) const {
  switch (mode) {
    case Mode::Color: return color;
    case Mode::TwoColors: return glm::mix(colorMin, colorMax, pick);
    case Mode::Gradient: return gradient.Evaluate(time);
  }
  return color;
}

// The system

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return GetNode().GetAllInChildren<ParticleSystem>(true);
}

// Systems that are already playing are left alone and not restarted.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    if (!s->playing_) s->Start();
}

void ParticleSystem::Start() {
  playing_ = true;
  // Starting again before the old particles are gone cancels the pending onStopped call. Those
  // particles are kept.
  stopPending_ = false;
  time_ = 0;
  emitDebt_ = 0;
  // Seeding comes before the first draw, so a fixed seed repeats the start delay as well.
  random_.Seed(useAutoRandomSeed ? Context::Current().Rng().Next() : randomSeed);
  delayLeft_ = std::max(0.0f, startDelay.Evaluate(0, random_.Value()));
  // Reserves room for 64 particles at most and lets larger systems grow; the lower bound keeps a
  // negative maxParticles from becoming a huge size.
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 64)));
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* s : Family(withChildren)) {
    // Only a system that still has something to end owes an onStopped call. Simulate makes that
    // call, even after a clear, so it never comes from inside Stop.
    if (s->playing_ || !s->particles_.empty()) s->stopPending_ = true;
    s->playing_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* s : Family(withChildren))
    if (s->playing_ || !s->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Halt() {
  playing_ = false;
  stopPending_ = true;
}

void ParticleSystem::Emit(int count) {
  Node& node = GetNode();
  float cycle = duration > 0 ? time_ / duration : 0;
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    glm::vec3 direction(0, 0, 1);
    ShapePoint(shape, random_, p.position, direction);
    // The floor keeps the division by lifetime in Simulate from being by zero.
    p.lifetime = std::max(1e-4f, startLifetime.Evaluate(cycle, random_.Value()));
    glm::vec3 velocity = direction * startSpeed.Evaluate(cycle, random_.Value());
    p.startSize = p.size = startSize.Evaluate(cycle, random_.Value());
    p.rotation = startRotation.Evaluate(cycle, random_.Value());
    p.startColor = p.color = startColor.Evaluate(cycle, random_.Value());
    // In world space a particle is placed once, at birth, and no longer follows the node.
    if (simulationSpace == SimulationSpace::World) {
      p.position = node.TransformPoint(p.position);
      velocity = node.TransformDirection(velocity);
    }
    p.velocity = velocity;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN becomes 0 too.
  if (!(seconds > 0)) seconds = 0;
  // Existing particles age and move first; those born this step start fresh.
  glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Local particles move in the node's axes, so world gravity is turned into them to keep pulling
  // down in the world.
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(GetNode().Rotation()) * gravity;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = hasSizeOverLifetime ? p.startSize * sizeOverLifetime.Evaluate(u) : p.startSize;
    p.color = hasColorOverLifetime ? p.startColor * colorOverLifetime.Evaluate(u) : p.startColor;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; });  // float frame sums

  if (playing_) {
    float run = seconds;
    if (delayLeft_ > 0) {
      delayLeft_ -= run;
      // Only the time left after the delay is used for emitting: with 0.01 s of delay left and a
      // 0.016 s step, run becomes 0.006.
      run = delayLeft_ > 0 ? 0 : -delayLeft_;
      if (delayLeft_ < 0) delayLeft_ = 0;
    }
    float cycleLength = std::max(duration, 1e-3f);
    // Each pass covers at most the rest of one cycle, so a long step is split at cycle ends. The
    // guard bounds the work for very short cycles, and time beyond it is skipped.
    for (int guard = 0; run > 0 && playing_ && guard < kMaxCyclesPerStep; ++guard) {
      float step = std::min(run, cycleLength - time_);
      float from = time_, to = time_ + step;
      for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
          float at = b.time + static_cast<float>(c) * b.interval;
          // The range includes from but not to, so a burst on the border between two steps fires
          // once, in the later one.
          if (at >= from && at < to) Emit(b.count);
        }
      // Fractions of a particle carry over: at 10 a second and 0.016 s steps the debt grows by
      // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += std::max(0.0f, rateOverTime.Evaluate(from / cycleLength, random_.Value())) * step;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      time_ = to;
      Emit(n);
      run -= step;
      if (time_ >= cycleLength - 1e-6f) {
        if (looping) time_ = 0;
        else Halt();
      }
    }
  }

  // Waits until emission has ended and the last particle is gone, and clears the flag first so
  // that one stop gives one call.
  if (stopPending_ && !playing_ && particles_.empty()) {
    stopPending_ = false;
    if (!onStopped) return;
    // Moved out while it runs: it may deactivate or destroy this system.
    Handle<ParticleSystem> self(this);
    std::function<void()> fn = std::move(onStopped);
    onStopped = nullptr;
    fn();
    // Put back only if this system still exists and the callback did not install another one
    // meanwhile.
    if (self && !self->onStopped) self->onStopped = std::move(fn);
  }
}

void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  Simulate(useUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void ParticleSystem::OnEnable() {
  JoinAnimationSystem(this, AnimationSystem::Group::Particles);
  if (playOnAwake) Start();
}

// Disabling drops the particles and the pending flag, so onStopped is not called for it.
void ParticleSystem::OnDisable() {
  LeaveAnimationSystem(this);
  particles_.clear();
  playing_ = false;
  stopPending_ = false;
}

// An upper estimate for one cycle, whether or not the system loops: a delay of up to 1 s, a 5 s
// duration and lifetimes of up to 2 s give 8 s.
float TotalDuration(const ParticleSystem& system) {
  return std::max(0.0f, system.startDelay.Max()) + std::max(0.0f, system.duration) +
         std::max(0.0f, system.startLifetime.Max());
}

float TotalDuration(const Node& root) {
  float longest = 0;
  for (const ParticleSystem* s : root.GetAllInChildren<ParticleSystem>(true))
    longest = std::max(longest, TotalDuration(*s));
  return longest;
}

}  // namespace engine
