// Particle systems: simulated here, drawn by the graphics layer from
// Particles() (in the system's simulation space) with the sprite named by
// `texture`. The same seed gives the same particles.
//
// Play starts a system and the systems on its descendants; Stop stops them
// emitting (particles live out) or also clears them. onStopped runs once,
// in the first update that finds no particle left after a Stop or after a
// non-looping system's duration.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/motion/animation_system.h"
#include "engine/motion/particle_values.h"
#include "engine/scene/component.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 1;
  int cycles = 1;
  float interval = 0.01f;  // seconds between cycles
};

struct ParticleShape {
  enum class Type { Point, Circle, Cone, Sphere, BoxEdge } type = Type::Cone;
  float radius = 1;
  float angle = 25;        // cone: degrees from its axis (local +Z)
  glm::vec3 box{1, 1, 1};  // box edge: size
};

struct Particle {
  glm::vec3 position{0}, velocity{0};
  float size = 1, startSize = 1;
  float rotation = 0;  // degrees about the view axis
  glm::vec4 color{1}, startColor{1};
  float age = 0, lifetime = 1;  // seconds
};

class ParticleSystem : public Component, public Animated {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the node becomes active
  MinMaxCurve startDelay{0};
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{1};
  MinMaxCurve startRotation{0};  // degrees
  MinMaxGradient startColor;
  float gravityModifier = 0;  // times 9.81 down the world's -Y
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  bool useAutoRandomSeed = true;  // draw the seed from the Context's generator at each Play
  uint32_t randomSeed = 0;

  MinMaxCurve rateOverTime{10};  // particles a second, over the cycle's normalized time
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  bool hasColorOverLifetime = false;
  Gradient colorOverLifetime;  // times the start colour, over each particle's age
  bool hasSizeOverLifetime = false;
  AnimationCurve sizeOverLifetime;  // times the start size
  std::string texture;              // sprite the renderer draws

  std::function<void()> onStopped;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emitting or holding particles (here or, withChildren, below).
  bool IsAlive(bool withChildren = true) const;
  // Played and neither stopped nor past the end of a non-looping cycle.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && delayLeft_ <= 0; }
  float Time() const { return time_; }  // seconds into the cycle
  const std::vector<Particle>& Particles() const { return particles_; }

  // Runs the simulation by `seconds` now (also what the frame does).
  void Simulate(float seconds);
  void Advance(float deltaTime, float unscaledDeltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Start();
  void Emit(int count);
  void Halt();

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool stopPending_ = false;  // onStopped waits for the last particle
  float time_ = 0;
  float delayLeft_ = 0;
  float emitDebt_ = 0;
};

// The longest start delay, plus the duration, plus the longest lifetime.
float TotalDuration(const ParticleSystem& system);
// The largest TotalDuration of the systems on `root` and below, inactive
// ones included; 0 without any.
float TotalDuration(const Node& root);

}  // namespace engine
