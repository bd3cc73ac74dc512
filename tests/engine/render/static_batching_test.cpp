// A static batch stands for its renderers only while all of them are shown where they were
// folded: hiding one (its renderer, its object or a parent) sets the batch aside until it shows
// again; moving one (itself or a parent) sets it aside for good.
#include "tests/support/test_world.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batching.h"

#include <gtest/gtest.h>

#include <functional>

namespace rezo {
namespace {

using testing::TestWorld;

// The pointers refer to objects the scene owns, so a Room is good only while its TestWorld lives.
// pieces[0] hangs from root, pieces[1] and pieces[2] from group, so a change to group reaches two
// of the three.
struct Room {
    GameObject* root;
    GameObject* group;  // a parent of two of the pieces
    std::vector<MeshRenderer*> pieces;
    // Asks the first piece, so it must not be called once that piece is destroyed. Null when the
    // piece is in no batch.
    StaticBatch* batch() const { return static_cast<StaticBatch*>(pieces.front()->staticBatch); }
};

// Call it with a TestWorld in place. The pieces sit at local x = 0, 1 and 2 and share one mesh and
// one material, and all three must fold into the batch.
Room MakeRoom() {
    auto mesh = std::make_shared<Mesh>(Primitives::Box());
    auto material = MakeMaterial("Rezo/Lit", Color::white);
    Room room;
    room.root = &GameObject::Create("Room");
    room.group = &GameObject::CreateChild("Group", room.root->transform());
    for (int i = 0; i < 3; ++i) {
        Transform& parent = i == 0 ? room.root->transform() : room.group->transform();
        GameObject& piece = GameObject::CreateChild("Piece", parent);
        piece.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        room.pieces.push_back(&piece.AddComponent<MeshRenderer>(mesh, material));
    }
    EXPECT_EQ(StaticBatching::Combine(*room.root), 3);
    return room;
}

struct Change {
    // Free text for failure messages; it holds spaces, which gtest does not allow in test names,
    // so the cases are named by index.
    const char* what;
    std::function<void(Room&)> apply, undo;  // undo null: no way back
};

class StaticBatchTest : public ::testing::TestWithParam<Change> {};

TEST_P(StaticBatchTest, StandsForItsPiecesOnlyWhileAllShowUnmoved) {
    TestWorld world;
    Room room = MakeRoom();
    world.Step();
    StaticBatch* batch = room.batch();
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->Intact());
    // Intact must turn false at once, before any step, and the step after it must not bring the
    // batch back.
    GetParam().apply(room);
    EXPECT_FALSE(batch->Intact()) << GetParam().what;
    world.Step();
    EXPECT_FALSE(batch->Intact()) << GetParam().what;
    // Undoing must likewise work without a step; a change with a null undo ends its test here.
    if (GetParam().undo) {
        GetParam().undo(room);
        EXPECT_TRUE(batch->Intact()) << GetParam().what << ", undone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticBatchTest,
    ::testing::Values(
        Change{"a renderer disabled", [](Room& r) { r.pieces[1]->SetEnabled(false); },
               [](Room& r) { r.pieces[1]->SetEnabled(true); }},
        Change{"a piece deactivated", [](Room& r) { r.pieces[0]->gameObject().SetActive(false); },
               [](Room& r) { r.pieces[0]->gameObject().SetActive(true); }},
        Change{"a parent deactivated, and a renderer under it disabled meanwhile",
               [](Room& r) {
                   // This hides pieces[1] and pieces[2] through their parent, so pieces[2] ends up
                   // hidden for two reasons at once.
                   r.group->SetActive(false);
                   r.pieces[2]->SetEnabled(false);
               },
               [](Room& r) {
                   r.group->SetActive(true);
                   // Showing the parent again removes only one of the two reasons; the batch must
                   // wait for the renderer as well.
                   EXPECT_FALSE(r.batch()->Intact());
                   r.pieces[2]->SetEnabled(true);
               }},
        Change{"a piece given another material",
               [](Room& r) { r.pieces[1]->SetSharedMaterial(MakeMaterial("Rezo/Lit", Color::black)); },
               [](Room& r) { r.pieces[1]->SetSharedMaterial(r.pieces[0]->sharedMaterial()); }},
        Change{"a piece moved", [](Room& r) { r.pieces[2]->transform().Translate({0, 1, 0}); }, nullptr},
        Change{"a parent turned", [](Room& r) { r.group->transform().Rotate({0, 90, 0}); }, nullptr},
        Change{"a piece set back to where it was",
               [](Room& r) {
                   // Writes back the value already there: setting a position counts as a move even
                   // when nothing changes place.
                   Transform& t = r.pieces[0]->transform();
                   t.SetLocalPosition(t.localPosition());
               },
               nullptr}),
    [](const ::testing::TestParamInfo<Change>& info) { return "Case" + std::to_string(info.index); });

TEST(StaticBatchTest, APieceDestroyedReleasesTheOthers) {
    TestWorld world;
    Room room = MakeRoom();
    world.Step();
    // Counted after the room is combined, so a drop of exactly one is this room's batch.
    const size_t before = StaticBatching::Batches().size();
    Destroy(&room.pieces[0]->gameObject());
    world.Step();
    // Losing one piece dissolves the whole batch, so the survivors must not go on pointing at it.
    EXPECT_EQ(room.pieces[1]->staticBatch, nullptr);
    EXPECT_EQ(room.pieces[2]->staticBatch, nullptr);
    EXPECT_EQ(StaticBatching::Batches().size(), before - 1);
}

// Back faces are skipped for a batch's mesh only when every piece folded into it is a closed solid.
TEST(StaticBatchTest, SkipsBackFacesOnlyOfClosedSolids) {
    TestWorld world;
    Room solids = MakeRoom();
    EXPECT_TRUE(solids.batch()->meshes.front().second.closed);
    GameObject& open = GameObject::Create("Open");
    auto material = MakeMaterial("Rezo/Lit", Color::white);
    // The box comes first and is closed by itself, so a flag taken from the first piece alone
    // would fail the check below.
    for (MeshRef mesh : {std::make_shared<Mesh>(Primitives::Box()), std::make_shared<Mesh>(Primitives::Plane(1, 1, 1))})
        GameObject::CreateChild("Piece", open.transform()).AddComponent<MeshRenderer>(mesh, material);
    ASSERT_EQ(StaticBatching::Combine(open), 2);
    const auto* batch = static_cast<StaticBatch*>(open.transform().children().front()->gameObject().GetComponent<MeshRenderer>()->staticBatch);
    EXPECT_FALSE(batch->meshes.front().second.closed) << "a plane has no back to hide";
}

}  // namespace
}  // namespace rezo
