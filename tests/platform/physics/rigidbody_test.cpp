// Forces, constraints, kinematic motion and interpolation of rigid bodies.
#include "physics_fixture.h"
#include "platform/scene/time.h"

namespace {

using namespace engine;

class Bodies : public physics_test::PhysicsScene {};

// The expected speeds are 0.1 for Force (10 / 2 * 0.02), 0.2 for Acceleration, which ignores mass,
// 5 for Impulse, which ignores the step length, and 10 for VelocityChange, which ignores both.
struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step of a 2 kg body pushed with 10 along x
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheEngineDefines) {
  Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f), false);
  rb->SetMass(2.0f);
  // With gravity and drag off, the push is the only thing that changes the velocity.
  rb->SetUseGravity(false);
  rb->SetDrag(0.0f);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  // Steps the world directly, so exactly one step of a known length runs.
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

// The drop is 9.81 * 0.0004 * 1275 = 5.003, which leaves the ball near y = 4.997. The textbook g *
// t^2 / 2 gives 4.905, far outside the tolerance, so this pins the order of integration: velocity
// first, then position.
TEST_F(Bodies, GravityMovesDynamicBodiesAndWritesTheirTransforms) {
  GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f);
  Body(ball, false);
  StepSeconds(1.0f);
  // Semi-implicit Euler over 50 steps of 0.02 s: y = 10 - g * dt^2 * n(n+1)/2.
  EXPECT_NEAR(ball->transform().position().y, 10.0f - 9.81f * 0.0004f * 50 * 51 / 2, 0.01f);
  Physics::SetGravity({0, 0, 0});
  float y = ball->transform().position().y;
  Rigidbody* rb = ball->GetComponent<Rigidbody>();
  Vector3 v = rb->velocity();
  // Without gravity the speed stays constant, and the six frames are expected to add up to 0.1 s.
  Step(6);
  EXPECT_NEAR(ball->transform().position().y, y + v.y * 0.1f, 0.01f);
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
  GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
  Rigidbody* rb = Body(ball, false);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  rb->SetUseGravity(false);
  // Pushed equally on x and y, so the free axis shows that the kick did arrive and only the frozen
  // one swallowed it.
  rb->AddForce({5, 5, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 0, 3}, ForceMode::VelocityChange);
  Step(10);
  EXPECT_FLOAT_EQ(ball->transform().position().x, 0.0f);
  EXPECT_GT(ball->transform().position().y, 0.5f);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-6f);
}

TEST_F(Bodies, AngularSpeedIsCappedLikeTheEngine) {
  Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f), false);
  rb->SetUseGravity(false);
  // Asks for 150 rad/s at once; the cap brings it down to 7 within the step.
  rb->AddTorque({0, 150, 0}, ForceMode::VelocityChange);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-3f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  GameObject* paddle = Box("Paddle", {0, 0.5f, -1}, {1, 1, 0.2f});
  Rigidbody* kinematic = Body(paddle, true);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0}, 0.25f);
  Rigidbody* rb = Body(ball, false);
  rb->SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    // Moves the transform, not the body: 30 frames of 0.05 take the paddle from z = -1 to 0.5,
    // through the place where the ball started.
    paddle->transform().SetPosition(paddle->transform().position() + Vector3(0, 0, 0.05f));
    Step();
  }
  EXPECT_NEAR(kinematic->position().z, paddle->transform().position().z, 1e-5f);
  EXPECT_GT(ball->transform().position().z, 0.3f);  // shoved ahead of the paddle
  // Being shifted out of the way is not enough; the ball has to carry speed of its own.
  EXPECT_GT(rb->velocity().z, 1.0f);
}

TEST_F(Bodies, MovePositionTeleportsAtTheNextStep) {
  GameObject* go = Box("Knife", {0, 0, 0}, {1, 1, 1});
  Rigidbody* rb = Body(go, true);
  rb->MovePosition({0, 3, 0});
  // The move is only queued here, so the transform keeps its old place until the step runs.
  EXPECT_FLOAT_EQ(go->transform().position().y, 0.0f);
  Physics::Simulate(0.02f);
  EXPECT_FLOAT_EQ(go->transform().position().y, 3.0f);
  RaycastHit hit;
  // The box reached only up to y = 0.5 before, so a ray at y = 3 proves that the collider moved
  // along with the transform.
  EXPECT_TRUE(Physics::Raycast({0, 3, -5}, Vector3::forward(), &hit));
}

// The body and its transform differ on purpose here: the body holds the latest step, while the
// transform shows a blend that trails it by up to one step.
TEST_F(Bodies, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
  GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
  Rigidbody* rb = Body(ball, false);
  rb->SetUseGravity(false);
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  rb->SetVelocity({1, 0, 0});
  Step(1, 0.03f);  // one step to x = 0.02; the frame is 0.01 s past it, so drawn half-way on
  EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().x, 0.01f, 1e-4f);
  Step(1, 0.01f);  // a second step lands exactly on the frame: drawn one step behind
  EXPECT_NEAR(ball->transform().position().x, 0.02f, 1e-4f);
  EXPECT_NEAR(rb->position().x, 0.04f, 1e-5f);
  // A teleport between steps is not undone by the next frame's interpolation.
  ball->transform().SetPosition({5, 0, 0});
  // Only 0.005 s have gathered, too little for a step, so this frame does nothing but interpolate.
  Step(1, 0.005f);
  EXPECT_FLOAT_EQ(ball->transform().position().x, 5.0f);
  // The total is now 0.025 s, enough for one step, which carries the body on from the new place: 5
  // + 1 * 0.02.
  Step(1, 0.02f);
  EXPECT_NEAR(rb->position().x, 5.02f, 1e-4f);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
  GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  Rigidbody* rb = Body(ball, false);
  Step(10);
  float y = ball->transform().position().y;
  // Destroys the component alone; the ball and its collider live on.
  GameObject::Destroy(rb);
  Step(10);
  EXPECT_NEAR(ball->transform().position().y, y, 0.05f);  // it stopped falling a frame later
  EXPECT_EQ(ball->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  // The collider can still be found by a cast after losing its body.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::up()));
}

}  // namespace

namespace {

TEST_F(Bodies, EachStepIntegratesOverTheFixedStepSetAtRunTime) {
  Rigidbody* rb = Body(Ball("Ball", {0, 10, 0}, 0.5f), false);
  Time::fixedDeltaTime = 0.01f;
  // Frame and step are both 0.01 s, so each call runs exactly one step and adds 0.0981 to the
  // falling speed. Had the step stayed at 0.02, the first frame would have run none.
  Step(1, 0.01f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.01f, 1e-4f);
  Step(1, 0.01f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(Bodies, SleepingBodyStaysUntilWokenOrPushed) {
  GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f);
  Rigidbody* rb = Body(ball, false);
  // Gravity stays on, so only sleep keeps the ball at its height.
  rb->Sleep();
  Step(10);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_FLOAT_EQ(ball->transform().position().y, 10.0f);
  rb->WakeUp();
  Step(10);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(ball->transform().position().y, 10.0f);
  rb->Sleep();
  // No WakeUp call comes before the push, and the ball must still be awake after the next frame.
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);  // a push wakes it, as in the engine
  Step(1);
  EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace
