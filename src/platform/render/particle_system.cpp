/*
 * Simulates particles on the CPU and turns them into textured quads. Play starts a cycle;
 * LateUpdate steps Simulate, which ages and moves live particles, fires bursts, emits by rate and
 * closes the cycle; BuildMesh makes the quads from the current list. Two flags hold the state:
 * _playing means the system still has work, _stopped means it emits no more by itself while live
 * particles run out. An idle system leaves the late-update pass, so code that gives it work again
 * must call Wake, as Play and Emit do.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/render/effect_random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"

namespace engine {

MaterialPtr ParticleSystem::DefaultMaterial() {
  // One material is shared by the systems that keep the default, so editing it changes them all.
  static MaterialPtr material = CreateDoubleSidedTransparent(ShaderKind::Particle);
  return material;
}

ParticleSystem::ParticleSystem() : RendererComponent(RenderableKind::Particles) {
  SetSharedMaterial(DefaultMaterial());
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
  if (!withChildren) {
    f(this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    // Playing a running system changes nothing, while one that is running out starts a new cycle
    // and keeps its live particles.
    if (p->_playing && !p->_stopped) return;
    p->_playing = true;
    p->Wake();
    p->_stopped = false;
    p->_cycleTime = 0;
    p->_emitDebt = 0;
    p->_burstFired.assign(p->Bursts.size(), 0);
  });
}

void ParticleSystem::Wake() { PlayerLoop::SetIdle(this, PlayerLoop::kLateUpdateBit, false); }

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem* p) {
    p->_stopped = true;
    if (clear) p->_particles.clear();
    // With particles still alive _playing stays set, and Simulate clears it once the last one
    // expires.
    if (p->_particles.empty()) p->_playing = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  // Only the particles go; a playing system carries on emitting.
  ForTree(withChildren, [](ParticleSystem* p) { p->_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  // With a maximum of 100 and 95 alive, a request for 20 yields 5. Zero and negative counts end at
  // the next line.
  const int room = std::min(count, MaxParticles - static_cast<int>(_particles.size()));
  if (room <= 0) return;
  // A burst grows the list once, not particle by particle; a steady trickle grows it by doubling. (Room for
  // the most a system may hold, reserved up front, was mostly never touched: sparks live a few at a time.)
  const size_t needed = _particles.size() + static_cast<size_t>(room);
  // With 10 alive in a capacity of 16, adding 3 fits, while adding 10 needs 20 and reserves 32.
  if (needed > _particles.capacity()) _particles.reserve(std::max(needed, 2 * _particles.capacity()));
  // What every particle of the burst shares is worked out once.
  const bool world = Space == SimulationSpace::World;
  EmitFrame frame{std::tan(ConeAngle * Mathf::Deg2Rad), world ? transform().localToWorldMatrix() : Matrix4x4::identity(),
                  world ? transform().rotation() : Quaternion::identity(), world};
  for (int i = 0; i < room; ++i) EmitOne(frame);
  Wake();
}

void ParticleSystem::PlayDetached(float destroyDuration) {
  transform().SetParent(nullptr, true);
  Play();
  // The delay counts from this call, not from the death of the last particle.
  GameObject::Destroy(&gameObject(), destroyDuration);
}

void ParticleSystem::EmitOne(const EmitFrame& frame) {
  Vector3 origin, dir;
  switch (Shape) {
    case ParticleShape::Point:
      dir = EffectRandom::OnUnitSphere();
      break;
    case ParticleShape::Sphere:
      dir = EffectRandom::OnUnitSphere();
      origin = dir * (ShapeRadius * EffectRandom::Value());
      break;
    case ParticleShape::Hemisphere:
      dir = EffectRandom::OnUnitSphere();
      // Mirrors the lower half of the sphere upwards.
      dir.y = std::fabs(dir.y);
      origin = dir * (ShapeRadius * EffectRandom::Value());
      break;
    case ParticleShape::Cone: {
      const float spread = frame.coneSpread;
      Vector3 disc = EffectRandom::InsideUnitSphere();
      disc.z = 0;
      origin = disc * ShapeRadius;
      // The same disc point sets both origin and tilt: the middle flies straight along z, and a
      // point at distance 1 with a 45 degree cone (spread 1) leans by 45 degrees.
      dir = (Vector3{disc.x * spread, disc.y * spread, 1}).normalized();
      break;
    }
  }
  Particle p;
  p.Velocity = dir * EffectRandom::Range(StartSpeed.Min, StartSpeed.Max);
  p.Position = origin;
  if (frame.world) {
    // World-space particles are placed once, at birth, so moving the system later does not drag
    // them along. Velocity takes only the rotation, so the object's scale does not alter the
    // speed.
    p.Position = frame.toWorld.MultiplyPoint3x4(origin);
    p.Velocity = frame.rotation * p.Velocity;
  }
  p.StartColor = Color::Lerp(StartColor, StartColor2, EffectRandom::Value());
  p.StartSize = EffectRandom::Range(StartSize.Min, StartSize.Max);
  // The floor keeps Age / Lifetime from dividing by zero in ColorOf and SizeOf.
  p.Lifetime = std::max(1e-3f, EffectRandom::Range(StartLifetime.Min, StartLifetime.Max));
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Most systems sit idle between bursts; they have nothing to age or emit, and leave the frame's pass
  // until played or emitted into.
  if (!_playing && _particles.empty()) {
    PlayerLoop::SetIdle(this, PlayerLoop::kLateUpdateBit, true);
    return;
  }
  if (dt <= 0) return;
  // Age and move first, so particles born this step start at their origin.
  Vector3 gravity{0, -9.81f * GravityModifier * dt, 0};
  // Gravity points down in the world, so particles stored in local space need it turned into the
  // system's axes.
  if (Space == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Drag 2 over a 0.1 second step keeps 0.8 of the velocity. The clamp makes a very long step stop
  // a particle instead of reversing it.
  float keep = std::max(0.0f, 1.0f - Drag * dt);
  for (auto& p : _particles) {
    p.Age += dt;
    p.Velocity = (p.Velocity + gravity) * keep;
    p.Position += p.Velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

  if (_playing && !_stopped) {
    _cycleTime += dt;
    // Bursts may be retuned after Play (a knife sets its spark count per hit).
    if (_burstFired.size() != Bursts.size()) _burstFired.resize(Bursts.size(), 0);
    for (size_t i = 0; i < Bursts.size(); ++i)
      if (!_burstFired[i] && _cycleTime >= Bursts[i].Time) {
        _burstFired[i] = 1;
        Emit(Bursts[i].Count);
      }
    // Carries fractions between steps: at 30 per second and 0.02 second steps the debt goes 0.6,
    // then 1.2, which emits one and keeps 0.2. Particles refused for lack of room are dropped, not
    // owed.
    _emitDebt += RateOverTime * dt;
    int due = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(due);
    Emit(due);
    if (_cycleTime >= Duration) {
      if (Looping) {
        // Subtracting keeps the overshoot, so a 2 second cycle ending at 2.03 begins the next at
        // 0.03 and the rhythm does not drift.
        _cycleTime -= Duration;
        std::fill(_burstFired.begin(), _burstFired.end(), 0);
      } else {
        _stopped = true;
      }
    }
  }
  if (_stopped && _particles.empty()) _playing = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return p.StartColor * ColorOverLifetime.Evaluate(p.Age / p.Lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // With an end multiplier of 0, a particle has half its start size at half its life.
  return p.StartSize * Mathf::LerpUnclamped(1.0f, EndSizeMultiplier, p.Age / p.Lifetime);
}

const Mesh& ParticleSystem::BuildMesh(Vector3 right, Vector3 up) {
  Mesh& m = _drawMesh;
  size_t n = _particles.size();
  m.ResizeUnlit(n * 4, n * 6);
  bool local = Space == SimulationSpace::Local;
  Matrix4x4 toWorld = local ? transform().localToWorldMatrix() : Matrix4x4::identity();
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = _particles[i];
    // Only the centre goes through the matrix; the quad's sides come straight from the given axes,
    // so the object's scale moves particles apart without enlarging them.
    Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.Position) : p.Position;
    float half = SizeOf(p) * 0.5f;
    Vector3 r = right * half, u = up * half;
    Color c = ColorOf(p);
    size_t v = i * 4;
    m.Vertices[v] = centre - r - u;
    m.Vertices[v + 1] = centre - r + u;
    m.Vertices[v + 2] = centre + r + u;
    m.Vertices[v + 3] = centre + r - u;
    m.Uv[v] = {0, 0};
    m.Uv[v + 1] = {0, 1};
    m.Uv[v + 2] = {1, 1};
    m.Uv[v + 3] = {1, 0};
    for (int k = 0; k < 4; ++k) m.Colors[v + k] = c;
    auto b = static_cast<uint32_t>(v);
    uint32_t* t = &m.Submeshes[0][i * 6];
    // Two triangles share the diagonal from corner 0 to corner 2; the third particle starts at
    // vertex 8 and gets 8, 9, 10 and 8, 10, 11.
    t[0] = b; t[1] = b + 1; t[2] = b + 2; t[3] = b; t[4] = b + 2; t[5] = b + 3;
  }
  m.MarkChanged();
  return m;
}

void ParticleSystem::OnEnable() {
  RendererComponent::OnEnable();
  // Starts this system alone; each child decides by its own PlayOnAwake.
  if (PlayOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() { Simulate(UseUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace engine
