// Hits, pushes, the red border, improvements, hazards through the hit box, the life cap and
// death as a ragdoll.
#include "game/player/player_movement.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_builder.h"
#include "game/core/i_collectable.h"
#include "game/core/my_tags.h"
#include "game/player/shoot_script.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rezo {
namespace {

using testing::PlayerFixture;
using testing::TestWorld;

// A player with a red border on a canvas.
class PlayerWithBorder : public PlayerFixture {
protected:
    void BuildScene() override {
        Canvas& canvas = UiBuilder::CreateCanvas(world.scene(), "HUD");
        border = &UiBuilder::CreateImage("RedBorder", *canvas.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0},
                                         {1920, 1080}, Color(1, 1, 1, 0));
        links.redBorder = border;
    }
    Image* border = nullptr;
};

TEST_F(PlayerWithBorder, HitTakesLifeFlashesTheBorderAndHoldsThePlayer) {
    movement->Hurt(30);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 420.0f);
    EXPECT_FALSE(Run().CanMove());
    EXPECT_FLOAT_EQ(border->color.a, 1.0f);
    const Vec3 held = Position();
    Sticks({1, 0}, {0, 0});
    world.Step(2);
    EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    world.Step(6);
    EXPECT_NEAR(glm::distance(Position(), held), 0, 1e-3f);  // no walking while the hit holds it

    // The fade steps down by 0.1 every two frames: about 20 frames in all.
    world.Step(2);
    EXPECT_GT(border->color.a, 0.3f);
    EXPECT_LT(border->color.a, 0.8f);
    // The end of the "hit" animation (about 0.35 s) gives the player back.
    world.Step(4);
    EXPECT_TRUE(Run().CanMove());
    world.Step(10);
    EXPECT_FLOAT_EQ(border->color.a, 0.0f);
    EXPECT_GT(Position().x - held.x, 1.0f);
}

struct PushCase {
    const char* name;
    float frames;
    int moves;
};
// Names the case in test listings (stable across runs).
std::ostream& operator<<(std::ostream& os, const PushCase& c) { return os << c.name; }


class PlayerPush : public PlayerFixture, public ::testing::WithParamInterface<PushCase> {};

// `time` counts moves: 5 gives five, 2.5 three, 0 none; the direction is used unnormalised.
TEST_P(PlayerPush, MovesOncePerFrameThenFreesThePlayer) {
    const PushCase& c = GetParam();
    const Vec3 start = Position();
    movement->EnableKnockback({2, 0, 0}, c.frames, 3);
    EXPECT_EQ(Run().CanMove(), c.moves == 0);
    world.Step(8);
    EXPECT_NEAR(Position().x - start.x, static_cast<float>(c.moves) * 2 * 3 * TestWorld::kFrame, 1e-3f);
    EXPECT_TRUE(Run().CanMove());
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayerPush,
                         ::testing::Values(PushCase{"Five", 5, 5}, PushCase{"TwoAndAHalf", 2.5f, 3},
                                           PushCase{"None", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFixture, ImprovementsCompound) {
    movement->ImproveLife();
    EXPECT_FLOAT_EQ(Run().ExtraLife(), 1.25f);
    EXPECT_FLOAT_EQ(movement->vida, 562.5f);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 562.5f);
    movement->ImproveLife();
    EXPECT_FLOAT_EQ(Run().ExtraLife(), 1.3125f);
    EXPECT_FLOAT_EQ(movement->vida, 738.28125f);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 738.28125f);
    EXPECT_FLOAT_EQ(Run().P_ExtraLife(), 0.015625f);

    movement->ImproveDamage();
    movement->ImproveDamage();
    EXPECT_FLOAT_EQ(Run().ExtraDamage(), 1.375f);
    EXPECT_FLOAT_EQ(Run().P_ExtraDamage(), 0.0625f);
    movement->ImproveSpeed();
    EXPECT_FLOAT_EQ(Run().ExtraSpeed(), 1.25f);
    EXPECT_FLOAT_EQ(Run().P_ExtraSpeed(), 0.125f);
}

TEST_F(PlayerFixture, LifeAboveTheMaximumIsCappedNextFrame) {
    Run().SetPlayerLife(600);
    world.Step();
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 450.0f);
}

// The next floor starts at the base maximum while the cap keeps the improved one.
TEST_F(PlayerFixture, AFloorStartsAtTheBaseLifeUnderTheImprovedCap) {
    Run().SetExtraLife(1.25f);
    GameObject& second = SpawnPlayer({10, 0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 450.0f);
    EXPECT_FLOAT_EQ(second.GetComponent<PlayerMovement>()->vida, 562.5f);
}

// Counts its collections; stands in for a pickup.
class CountingPickup : public Behaviour, public ICollectable {
public:
    int collected = 0;
    void Collect() override { ++collected; }
};

TEST_F(PlayerFixture, SpikesTakeAHundredWithoutAHitReaction) {
    Volume("Spikes", MyTags::SPIKE_TAG, {3, 0.5f, 0}, {1, 1, 1});
    player->transform().SetPosition(Position() + Vec3(3, 0, 0));
    world.Step(2);
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 350.0f);
    EXPECT_TRUE(Run().CanMove());
    EXPECT_FALSE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    world.Step(5);  // staying inside does not hurt again
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 350.0f);
}

TEST_F(PlayerFixture, PickupsAreCollectedByTheBodyAndTheHitBox) {
    GameObject& orb = Volume("Orb", "Untagged", {0, 0.5f, 4}, {0.5f, 0.5f, 0.5f});
    auto& pickup = orb.AddComponent<CountingPickup>();
    player->transform().SetPosition(Position() + Vec3(0, 0, 4));
    world.Step(2);
    EXPECT_EQ(pickup.collected, 2);  // one touch each
}

TEST_F(PlayerFixture, DeathVolumeKillsNextFrameAndTheRagdollFalls) {
    const char* parts[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    float before[6];
    for (int i = 0; i < 6; ++i) before[i] = player->transform().Find(parts[i])->position().y;
    Volume("Pit", MyTags::DEATH_COLLISION_TAG, {-4, 0.5f, 0}, {1, 1, 1});
    player->transform().SetPosition(Position() + Vec3(-4, 0, 0));
    world.Step();
    EXPECT_FLOAT_EQ(Run().PlayerLife(), 0.0f);
    world.Step();
    EXPECT_TRUE(movement->morir);
    for (const Ref<Rigidbody>& body : movement->ragdollColliders) EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(player->GetComponent<CharacterController>()->enabled());
    EXPECT_FALSE(movement->anim->enabled());

    world.StepSeconds(1.0f);
    ASSERT_NE(GameObject::Find("Player"), nullptr);
    float fallen = 0;  // the furthest any part has fallen
    for (int i = 0; i < 6; ++i) fallen = std::max(fallen, before[i] - player->transform().Find(parts[i])->position().y);
    EXPECT_GT(fallen, 0.5f);
    // Two seconds after death the scene starts again (until the end-of-beta scene exists).
    world.StepSeconds(1.1f);
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

// Death does not close the run state's gate, and a push that ends after it opens it again: the
// dead player still must not fire.
TEST_F(PlayerFixture, ADeadPlayerHoldsFire) {
    auto* shooter = player->GetComponent<ShootScript>();
    world.StepSeconds(2.5f);  // the first reload of any gun is done
    ASSERT_GT(shooter->activeBullets, 0);
    Run().SetPlayerLife(-50);
    world.Step();
    ASSERT_TRUE(movement->morir);
    movement->EnableKnockback({1, 0, 0}, 1, 1);
    world.Step(2);
    ASSERT_TRUE(Run().CanMove());
    Sticks({0, 0}, {0, 1});
    world.StepSeconds(1.0f);
    for (const Ref<GameObject>& b : shooter->Bullets) EXPECT_FALSE(b->activeSelf()) << b->name();
}

}  // namespace
}  // namespace rezo
