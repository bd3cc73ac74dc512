/*
 * Checks the numbers behind a picture rather than its pixels: screen and world points converted
 * both ways, the view position while a camera blend runs, and the counts of live particles and
 * trail points. Each test has its own TestWorld and adds components to objects in it. The
 * projection cases convert points straight after setup, with no step. The other tests move time on
 * with Step or StepSeconds between changes and checks, so the order of those calls is part of what
 * they test.
 */
#include "engine/render/camera.h"

#include "tests/support/test_world.h"

#include "engine/platform/screen.h"
#include "engine/math/vector_math.h"
#include "engine/render/camera_director.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        // The tests take (640, 360) as the screen's centre, so it must stay half of this size.
        Screen::SetSize(1280, 720);
        GameObject& o = world.Create("Camera");
        o.transform().SetPosition(GetParam().position);
        o.transform().SetEulerAngles(GetParam().euler);
        camera = &o.AddComponent<Camera>();
        camera->orthographic = GetParam().orthographic;
        camera->orthographicSize = 6;
    }
    testing::TestWorld world;
    Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenAndWorldPointsRoundTrip) {
    for (const Vec3 s : {Vec3(640, 360, 10), Vec3(100, 600, 4), Vec3(1200, 30, 25)}) {
        const Vec3 w = camera->ScreenToWorldPoint(s);
        const Vec3 back = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);
        // The ray through the point passes through the world point.
        const Ray ray = camera->ScreenPointToRay(s);
        const Vec3 toPoint = w - ray.origin;
        // The cross product with a unit direction is the point's distance from the ray's line. The
        // allowance grows with range: 10 units out it is 1e-3 * 10 + 1e-4 = 0.0101.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f,
                    1e-3f * glm::length(toPoint) + 1e-4f);
        // The cross product is also zero for a point behind the origin; a positive dot product
        // rules that out.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0);
    }
    // The screen's centre looks straight along the camera's forward.
    EXPECT_NEAR(glm::dot(camera->ScreenPointToRay(Vec2(640, 360)).direction, camera->transform().forward()),
                1.0f, 1e-4f);
    // A point right of the camera shows on the right half, one above it on the upper half.
    const Transform& t = camera->transform();
    const Vec3 ahead = t.position() + t.forward() * 10.0f;
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t.right()).x, 640);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + t.up()).y, 360);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraProjection,
                         ::testing::Values(CameraCase{"Perspective", false, {0, 0, 0}, {0, 0, 0}},
                                           CameraCase{"TopDown", false, {3, 12, -8}, {55, 20, 0}},
                                           CameraCase{"Orthographic", true, {0, 30, 0}, {90, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraDirector, ActivatingACinematicCameraBlendsTheViewToItAndBack) {
    testing::TestWorld world;
    GameObject& cam = world.Create("Camera");
    cam.AddComponent<Camera>();
    CameraDirector& director = cam.AddComponent<CameraDirector>();
    director.defaultBlend = 1.0f;
    GameObject& shot = world.Create("Shot");
    shot.transform().SetPosition({10, 0, 0});
    shot.AddComponent<CinematicCamera>();
    // Inactive before the first step, so the view starts at the camera's own position and the
    // later activation is what starts the blend.
    shot.SetActive(false);
    world.Step();
    EXPECT_EQ(cam.GetComponent<Camera>()->viewPosition(), Vec3(0));
    shot.SetActive(true);
    world.Step();
    world.StepSeconds(0.5f);
    const float midway = cam.GetComponent<Camera>()->viewPosition().x;
    // Wide limits: they rule out a jump to either end without fixing the shape of the blend's
    // curve.
    EXPECT_GT(midway, 2.0f);
    EXPECT_LT(midway, 8.0f);
    // 0.5 s and 0.6 s together pass the 1 s blend, so the view must have arrived.
    world.StepSeconds(0.6f);
    EXPECT_NEAR(cam.GetComponent<Camera>()->viewPosition().x, 10.0f, 1e-4f);
    shot.SetActive(false);
    world.Step();
    world.StepSeconds(1.1f);
    EXPECT_NEAR(cam.GetComponent<Camera>()->viewPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(director.isBlending());
}

TEST(ParticleSystem, BurstLivesItsLifetimeThenStopsPlaying) {
    testing::TestWorld world;
    ParticleSystem& ps = world.Create("Burst").AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.2f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 30}};
    ps.startLifetime = MinMax(0.5f);
    world.Step();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 30);
    // Some 0.3 s in, emission has ended at 0.2 s but the particles, which live 0.5 s, remain;
    // another 0.3 s outlasts them.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 30);
    world.StepSeconds(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    world.Step();
    EXPECT_EQ(ps.particleCount(), 30);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Read with no step between: clearing takes effect inside Stop.
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(TrailRenderer, PointsOlderThanItsTimeDropOff) {
    testing::TestWorld world;
    GameObject& bullet = world.Create("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    for (int i = 0; i < 30; ++i) {
        bullet.transform().Translate({0, 0, 1}, Space::World);
        world.Step();
    }
    // 30 fps for 0.3 s: about ten points.
    EXPECT_GE(trail.positionCount(), 9);
    EXPECT_LE(trail.positionCount(), 11);
    // With no new points added, 0.4 s outlasts the 0.3 s a point is kept, so even the newest is
    // gone.
    trail.emitting = false;
    world.StepSeconds(0.4f);
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace rezo
