// The training dummy shows and logs what it suffers.
#include "game/enemies/training_dummy.h"

#include "engine/core/log.h"
#include "game/templates/dummy_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Hits a template dummy, freezes it and poisons it, then reads its totals, its log lines and the
// marker that shows while an effect lasts.
TEST(TrainingDummy, FlashesOnAHitAndShowsAnEffectForItsTime) {
    testing::TestWorld world;
    GameObject& o = Instantiate(*DummyTemplate(), Vec3(0, 0, 0), kIdentity);
    auto* dummy = o.GetComponent<TrainingDummy>();
    GameObject& marker = dummy->marker->gameObject();
    EXPECT_FALSE(marker.activeSelf());

    dummy->Hurt(12.5f);
    dummy->Hurt(10);
    EXPECT_EQ(dummy->hits, 2);
    EXPECT_FLOAT_EQ(dummy->totalDamage, 22.5f);
    EXPECT_TRUE(Log::Contains("TrainingDummy(Clone): Hurt 10 (total 22.5)"));
    EXPECT_TRUE(dummy->body->HasPropertyBlock());

    dummy->Freeze(true, 2.5f);
    EXPECT_EQ(dummy->lastEffect, "Freeze");
    EXPECT_TRUE(marker.activeSelf());
    // The freeze lasts 2.5 s: at 2.4 s the marker must still show, and at 2.6 s it must be gone.
    world.StepSeconds(2.4f);
    EXPECT_TRUE(marker.activeSelf()) << "a freeze shows for its whole time";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(marker.activeSelf());

    dummy->Poisoned(1.25f, 5);
    EXPECT_TRUE(Log::Contains("TrainingDummy(Clone): Poisoned 1.25 x5"));
    // Freeze and poison make two; the two plain hits are counted in hits and leave this number
    // alone.
    EXPECT_EQ(dummy->effectCount, 2);
}

}  // namespace
}  // namespace rezo
