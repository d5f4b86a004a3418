/*
 * Assembles a ball from code: a root with rigid body, sphere collider and trail, and three looks
 * as children, all handed to Ball through its Parts. MakeBallTemplate returns a function that
 * remembers the side, and each call to it builds another ball at the given position. Meshes and
 * skin textures are made on first use and shared between balls. The striped look starts active,
 * the football and the character inactive.
 */
#include "templates/ball_template.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/ball/ball_character_view.h"
#include "race/ball/ball_squash_and_stretch.h"
#include "race/flow/race_layers.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Used for both the collider and the body mesh, so the drawn ball and the physical one keep the
// same size.
constexpr float Radius = 0.45f;
constexpr float EyeRadius = 0.13f;
constexpr float PupilRadius = 0.065f;

// Every ball draws the same three spheres, so the meshes are built once for the whole run instead of at
// each level load (nothing edits them).
struct BallMeshes {
  engine::MeshPtr body = engine::PrimitiveMesh::Sphere(Radius, 16, 12);
  engine::MeshPtr eye = engine::PrimitiveMesh::Sphere(EyeRadius, 16, 12);
  engine::MeshPtr pupil = engine::PrimitiveMesh::Sphere(PupilRadius, 16, 12);
};

// The static is built on the first call, and C++ guarantees a single initialisation even when
// threads race to it.
const BallMeshes& Meshes() {
  static const BallMeshes meshes;
  return meshes;
}

GameObject* Sphere(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh,
                   engine::MaterialPtr material, Vector3 localPosition = {}) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(localPosition);
  obj->AddComponent<engine::MeshRenderer>(mesh, std::move(material));
  return obj;
}

engine::TexturePtr PaintStripes(Color accent) {
  // The accent fills two of the four palette entries, so the side's colour outweighs the white and
  // the yellow.
  return engine::Texture::Stripes({Color::white(), accent, Color::Hex(0xffd23f), accent}, 8, true);
}

// Each side's ball skin, painted once for the run like the meshes.
const engine::TexturePtr& Stripes(bool isYours) {
  static const engine::TexturePtr yours = PaintStripes(Color::Hex(0x2aa8c4));
  static const engine::TexturePtr opponent = PaintStripes(Color::Hex(0xf08a2c));
  return isYours ? yours : opponent;
}

// A black-and-white football whose dark patches still tell the player's side from the opponent's.
const engine::TexturePtr& Patches(bool isYours) {
  static const engine::TexturePtr yours = engine::Texture::Tiles(Color::white(), Color::Hex(0x163a5c), 6, 8);
  static const engine::TexturePtr opponent = engine::Texture::Tiles(Color::white(), Color::Hex(0x5c2410), 6, 8);
  return isYours ? yours : opponent;
}

// The looks share the body; the ball decides which one shows.
GameObject* BallView(engine::Transform* parent, bool isYours) {
  return Sphere("BallView", parent, Meshes().body, LitMaterial(Color::white(), Stripes(isYours)));
}

GameObject* FootballView(engine::Transform* parent, bool isYours) {
  GameObject* view = Sphere("FootballView", parent, Meshes().body, LitMaterial(Color::white(), Patches(isYours)));
  view->SetActive(false);
  return view;
}

// A puff of sparks when a ball appears or changes its type.
engine::ParticleSystem* RespawnParticle(engine::Transform* parent) {
  auto* particle = GameObject::Create("ChangeViewAndRespawnParticle", parent)->AddComponent<engine::ParticleSystem>();
  particle->PlayOnAwake = false;
  particle->Looping = false;
  particle->Duration = 0.4f;
  // With a zero rate the sparks come from the burst alone: 24 at time 0 of each play.
  particle->RateOverTime = 0.0f;
  particle->Bursts = {{0.0f, 24}};
  particle->ConeAngle = 180.0f;
  particle->StartLifetime = {0.35f, 0.6f};
  particle->StartSpeed = {2.0f, 4.0f};
  particle->StartSize = {0.1f, 0.2f};
  particle->StartColor = Color::white();
  particle->StartColor2 = Color::Hex(0xffe27a);
  particle->Drag = 2.0f;
  // In world space the sparks already out stay where they are when the ball moves on.
  particle->Space = engine::SimulationSpace::World;
  return particle;
}

// Hands its pieces back through `parts`, so this has to run before the view's Configure. The rigid
// body in `parts` is the caller's to set.
GameObject* CharacterView(engine::Transform* parent, bool isYours, BallCharacterView::Parts& parts) {
  Color body = isYours ? Color::Hex(0x3cc6e0) : Color::Hex(0xf2913a);
  GameObject* view = Sphere("CharacterView", parent, Meshes().body, LitMaterial(body));
  auto white = LitMaterial(Color::white());
  auto black = LitMaterial(Color::Hex(0x1a1a24));
  // Eyes on the side that faces the camera; pupils sit on the eyes' front.
  parts.rightEye = Sphere("RightEye", &view->transform(), Meshes().eye, white, {-0.3f, 0.12f, -0.17f});
  parts.leftEye = Sphere("LeftEye", &view->transform(), Meshes().eye, white, {-0.3f, 0.12f, 0.17f});
  // As children of the eyes, the pupils move and scale with them. The offset 0.09 plus the radius
  // 0.065 reaches 0.155, which is 0.025 beyond the eye's surface.
  parts.rightPupil = Sphere("RightPupil", &parts.rightEye->transform(), Meshes().pupil, black, {-0.09f, 0.0f, 0.0f});
  parts.leftPupil = Sphere("LeftPupil", &parts.leftEye->transform(), Meshes().pupil, black, {-0.09f, 0.0f, 0.0f});
  parts.renderer = view->GetComponent<engine::MeshRenderer>();
  auto mood = [](Color yours, Color opponent, float eye, float pupil) {
    return BallCharacterView::MoodLook{LitMaterial(yours), LitMaterial(opponent), eye, pupil};
  };
  // Repeats the two body colours chosen at the top of this function, so the first look matches the
  // happy one; change them together.
  parts.happy = mood(Color::Hex(0x3cc6e0), Color::Hex(0xf2913a), 1.0f, 1.0f);
  parts.sad = mood(Color::Hex(0x6f8fb0), Color::Hex(0xb07a5a), 0.8f, 0.7f);
  parts.fever = mood(Color::Hex(0xff4fa3), Color::Hex(0xff5a3a), 1.2f, 1.3f);
  return view;
}

Ball* BuildBall(bool isYours, engine::Transform* parent, Vector3 position) {
  engine::InstantiateScope scope;
  GameObject* root = GameObject::Create("Ball", parent);
  // The layer belongs on the root because the collider sits there; the child looks only get
  // renderers.
  root->SetLayer(RaceLayers::Ball);
  root->transform().SetPosition(position);
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Leaves movement along Y alone: a collision cannot push the ball out of its column or set it
  // spinning.
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ |
                       engine::RigidbodyConstraints::FreezeRotation);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // Continuous detection is meant for fast bodies, which could otherwise cross a thin surface
  // within one physics step.
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->SetRadius(Radius);

  GameObject* ballView = BallView(&root->transform(), isYours);
  GameObject* footballView = FootballView(&root->transform(), isYours);
  BallCharacterView::Parts faceParts;
  faceParts.rigidBody = body;
  GameObject* characterView = CharacterView(&root->transform(), isYours, faceParts);
  characterView->SetActive(false);
  characterView->AddComponent<BallCharacterView>()->Configure(faceParts);

  // The trail sits on the root and not on a look, so switching looks does not take it away.
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  trail->SetSharedMaterial(engine::TrailRenderer::DefaultMaterial());
  trail->Time = 0.25f;
  trail->StartWidth = 0.8f;

  auto* ball = root->AddComponent<Ball>();
  root->AddComponent<BallSquashAndStretch>();
  // Ball gets its pieces through this struct, so the body, the collider, the trail and the looks
  // have to exist before Configure is called.
  Ball::Parts parts;
  parts.rigidBody = body;
  parts.collider = collider;
  parts.trail = trail;
  parts.ballView = ballView;
  parts.footballView = footballView;
  parts.changeViewAndRespawnParticle = RespawnParticle(&root->transform());
  parts.characterView = characterView;
  // The jump into a bonus stage arcs 3 units above the straight line at its middle.
  parts.jumpToFinishCurve = [](float t) { return 12.0f * t * (1.0f - t); };
  parts.inFinishAdditionalGravity = 300.0f;
  parts.inFinishJumpForceMultiplier = 0.8f;
  ball->Configure(parts);
  return ball;
}

}  // namespace

// The side is captured by value, so the returned function can outlive this call.
BallTemplate MakeBallTemplate(bool isYours) {
  return [isYours](engine::Transform* parent, Vector3 position) { return BuildBall(isYours, parent, position); };
}

}  // namespace spire
