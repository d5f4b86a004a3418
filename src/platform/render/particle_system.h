#pragma once
// CPU particle effect: bursts and a steady emission rate, lifetime, speed, colour and size; drawn as
// camera-facing quads. Simulated in LateUpdate, so headless runs age and count particles the same way.
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer_component.h"

namespace engine {

struct ParticleBurst {
  float Time = 0;  // seconds into each cycle
  int Count = 10;
};

struct Particle {
  Vector3 Position;  // in world space, or the system's local space (SimulationSpace::Local)
  Vector3 Velocity;
  Color StartColor;
  float StartSize = 1;
  float Age = 0;
  float Lifetime = 1;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class SimulationSpace { Local, World };

// Inclusive random range of a start value.
struct ParticleRange {
  float Min = 1;
  float Max = 1;
};

class ParticleSystem : public RendererComponent {
 public:
  ParticleSystem();

  float Duration = 1.0f;  // one cycle, seconds
  bool Looping = true;
  bool PlayOnAwake = true;
  ParticleRange StartLifetime{1, 1};
  ParticleRange StartSpeed{5, 5};
  ParticleRange StartSize{0.2f, 0.2f};
  Color StartColor = Color::white();
  Color StartColor2 = Color::white();   // each particle takes a random blend of the two
  float RateOverTime = 10.0f;           // particles per second while emitting
  std::vector<ParticleBurst> Bursts;
  ParticleShape Shape = ParticleShape::Cone;  // cones open along local +z, hemispheres along +y
  float ShapeRadius = 0.1f;
  float ConeAngle = 25.0f;              // degrees
  float GravityModifier = 0.0f;         // times 9.81 down
  float Drag = 0.0f;                    // fraction of speed lost per second
  Gradient ColorOverLifetime;           // multiplies the start colour
  float EndSizeMultiplier = 1.0f;       // size at death relative to the start size
  SimulationSpace Space = SimulationSpace::Local;
  bool UseUnscaledTime = false;
  int MaxParticles = 1000;

  // Starts emitting (a running system keeps running).
  void Play(bool withChildren = true);
  // Stops emitting; live particles fade out on their own unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Moves the object to the scene root keeping its world pose, plays it and destroys it after `destroyDuration`.
  void PlayDetached(float destroyDuration);
  // Advances by `dt` seconds (LateUpdate calls it with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && !_stopped; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Camera-facing quads of the live particles in world space, into a mesh this system keeps.
  const Mesh& BuildMesh(Vector3 cameraRight, Vector3 cameraUp);
  // Colour and size of a live particle now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnEnable() override;
  void LateUpdate() override;

  // The shared soft round additive-looking material particles use unless given another.
  static MaterialPtr DefaultMaterial();

 private:
  template <class F>
  void ForTree(bool withChildren, F f);
  // What the particles of one burst share.
  struct EmitFrame {
    float coneSpread;
    Matrix4x4 toWorld;  // world-space systems only
    Quaternion rotation;
    bool world;
  };
  void EmitOne(const EmitFrame& frame);
  // Back into the frame's pass (played, or particles emitted).
  void Wake();
  std::vector<Particle> _particles;
  Mesh _drawMesh;
  std::vector<uint8_t> _burstFired;
  bool _playing = false;
  bool _stopped = false;
  float _cycleTime = 0;
  float _emitDebt = 0;
};

}  // namespace engine
