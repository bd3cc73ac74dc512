// The afterimage: poses captured on every fourth physics step while a burst emits, the glow
// written every step and fading, the afterimage hidden at the burst's end, the player's dash that
// starts a burst and the Oni's vanish that leaves one behind.
#include "game/effects/baked_mesh_emitter.h"

#include "engine/render/mesh_builder.h"
#include "game/bosses/oni_boss.h"
#include "game/templates/afterimage_rig.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace rezo {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// A character of one box that the test slides along x, so each capture shows where it was.
class EmitterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.Create("Character");
        part = &GameObject::CreateChild("Part", root.transform());
        part->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), nullptr);
        AfterimageDef def;
        def.parts = {"Part"};
        emitter = &AddAfterimageRig(root, def);
        world.Step(1, kStep);
        ASSERT_EQ(emitter->BakeCloneMeshList.size(), 1u);
        ghost = emitter->BakeCloneMeshList[0].get();
        ASSERT_NE(ghost, nullptr);
    }
    float Glow() const { return emitter->mat->GetFloat("_FresnelPower"); }
    // Steps one frame with the part moved on; returns whether a new pose was captured.
    bool StepMoved() {
        part->transform().SetLocalPosition(part->transform().localPosition() + Vec3(0.1f, 0, 0));
        const Mesh* before = ghost->mesh().get();
        world.Step(1, kStep);
        return ghost->mesh().get() != before;
    }

    testing::TestWorld world;
    GameObject* part = nullptr;
    BakedMeshEmitter* emitter = nullptr;
    MeshRenderer* ghost = nullptr;
};

TEST_F(EmitterFixture, ABurstCapturesOnEveryFourthStepThenHides) {
    EXPECT_FALSE(ghost->gameObject().activeSelf()) << "hidden until a burst";
    emitter->StartEmitOnce();
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    std::vector<int> captures;
    float glow = 1.5f;
    for (int i = 0; i < 40; ++i) {
        const bool captured = StepMoved();
        if (captured) {
            captures.push_back(emitter->FlameCount);
            // The pose of this step: the box centred where the part stood.
            EXPECT_NEAR(ghost->mesh()->bounds().center.x, part->transform().localPosition().x, 1e-4f);
        }
        if (glow > 0) glow -= 2 * kStep;  // fades to just below 0 and stays there
        EXPECT_NEAR(Glow(), glow, 1e-4f) << "written at every step";
        const float elapsed = static_cast<float>(i + 1) * kStep;
        EXPECT_EQ(ghost->gameObject().activeSelf(), elapsed < 0.7f - 1e-4f) << "at " << elapsed;
    }
    ASSERT_FALSE(captures.empty());
    EXPECT_LE(captures.size(), 2u) << "a 0.1-s burst is five steps";
    for (int step : captures) EXPECT_EQ(step % BakedMeshEmitter::FlameCountMax, 0) << step;
}

TEST_F(EmitterFixture, WithoutABurstNoPoseIsTakenButTheGlowIsStillWritten) {
    emitter->mat->SetFloat("_FresnelPower", 3);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(StepMoved());
    EXPECT_FLOAT_EQ(Glow(), 0);
    EXPECT_EQ(ghost->mesh(), nullptr);
}

TEST_F(EmitterFixture, ASecondBurstRelightsButTheFirstStillHidesAtItsEnd) {
    emitter->StartEmitOnce();
    world.StepSeconds(0.3f, kStep);
    EXPECT_LT(emitter->valueF, 1.0f);
    emitter->StartEmitOnce();
    EXPECT_FLOAT_EQ(emitter->valueF, 1.5f);
    world.StepSeconds(0.38f, kStep);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    world.StepSeconds(0.04f, kStep);
    EXPECT_FALSE(ghost->gameObject().activeSelf()) << "the first burst's end, 0.7 s after it began";
}

class DashAfterimage : public testing::PlayerFixture {};

TEST_F(DashAfterimage, TheDashLeavesAGlowingPoseWhereItLands) {
    auto* dashEmitter = player->GetComponent<BakedMeshEmitter>();
    ASSERT_NE(dashEmitter, nullptr);
    MeshRenderer* afterimage = dashEmitter->BakeCloneMeshList.at(0).get();
    ASSERT_NE(afterimage, nullptr);
    Face({1, 0, 0});
    world.Step();
    Press("dash");
    world.Step();
    world.Step(5);
    EXPECT_TRUE(afterimage->gameObject().activeSelf());
    ASSERT_NE(afterimage->mesh(), nullptr);
    EXPECT_GT(afterimage->mesh()->vertices.size(), 0u);
    EXPECT_GT(dashEmitter->mat->GetFloat("_FresnelPower"), 1.0f);
    EXPECT_NEAR(afterimage->transform().position().x, Position().x, 1e-3f) << "at the end of the jump";
    EXPECT_GT(Position().x, 4.0f);
    world.StepSeconds(0.7f);
    EXPECT_FALSE(afterimage->gameObject().activeSelf());
}

TEST(OniAfterimage, TheVanishLeavesItsPoseWhereItStood) {
    testing::BossScene lab{"BossLab", "oni"};
    auto& oni = lab.Boss<OniBoss>();
    ASSERT_TRUE(lab.StepUntil([&] { return oni.bossPhase == 1; }, 4));
    oni.bossLife = 1500;  // the third phase, whose floor attacks vanish and reappear
    lab.Step();
    ASSERT_EQ(oni.bossPhase, 3);
    BakedMeshEmitter* ghost = oni.vanishAfterimage.get();
    ASSERT_NE(ghost, nullptr);
    MeshRenderer* afterimage = ghost->BakeCloneMeshList.at(0).get();
    ASSERT_TRUE(lab.StepUntil([&] { return afterimage->gameObject().activeSelf(); }, 7));
    const Vec3 stood = oni.transform().position();
    ASSERT_TRUE(lab.StepUntil([&] { return Distance(oni.transform().position(), stood) > 2; }, 1));
    EXPECT_TRUE(afterimage->gameObject().activeSelf());
    ASSERT_NE(afterimage->mesh(), nullptr);
    EXPECT_GT(afterimage->mesh()->vertices.size(), 100u) << "the whole body, blade and armour";
    EXPECT_LT(Distance(afterimage->transform().position(), stood), 0.2f) << "left behind, not carried along";
    lab.Seconds(0.7f);
    EXPECT_FALSE(afterimage->gameObject().activeSelf());
}

}  // namespace
}  // namespace rezo
