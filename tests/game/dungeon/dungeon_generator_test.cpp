#include "game/dungeon/dungeon_generator.h"

#include "tests/game/dungeon/dungeon_fixture.h"

#include "engine/math/random.h"
#include "engine/math/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rezo::testing {
namespace {

struct AzimuthCase {
    Vec3 direction;
    float degrees;
};

class AzimuthTest : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(AzimuthTest, GrowsFromForwardTowardsRight) {
    EXPECT_NEAR(DungeonGenerator::Azimuth(GetParam().direction), GetParam().degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, AzimuthTest,
                         ::testing::Values(AzimuthCase{{0, 0, 1}, 0}, AzimuthCase{{1, 0, 0}, 90},
                                           AzimuthCase{{-1, 0, 0}, -90}, AzimuthCase{{0, 0, -1}, 180},
                                           AzimuthCase{{-1, 0, -1}, -135}, AzimuthCase{{2, 0, 2}, 45}));

// A floor scene holding one generator built from the kit's modules; a reload builds it again.
struct Floor {
    explicit Floor(int rooms, bool tutorial = false) {
        world.runtime().scenes().Register("Test", 0, [this, rooms, tutorial](Scene&) {
            GameObject& o = GameObject::Create("Dungeon");
            auto& g = o.AddComponent<DungeonGenerator>();
            kit.Fill(g, rooms);
            if (roomsOverride) g.roomTemplates = {roomsOverride};
            if (emptyRoomSlot) g.roomTemplates.push_back(nullptr);
            g.fightsBeforeEnd = fightsBeforeEnd;
            g.tutorial = tutorial;
            ++loads;
        });
        world.runtime().scenes().LoadSceneImmediately("Test");
    }
    DungeonGenerator* generator() const { return FindObjectOfType<DungeonGenerator>(true); }
    // Steps until a floor is finished, and one frame more for the dead ends to leave.
    bool Build(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !(generator() && generator()->finished); ++i) world.Step();
        world.Step();
        return generator() && generator()->finished;
    }

    TestWorld world;
    DungeonKit kit;
    TemplateRef roomsOverride;
    bool emptyRoomSlot = false;
    int fightsBeforeEnd = 0;
    int loads = 0;
};

// The footprint rectangle (x, z) of an accepted module: yaw is a multiple of 90 degrees here.
struct Rect {
    float minX, maxX, minZ, maxZ;
};
Rect FootprintOf(Module& m) {
    const Vec3 c = m.GetCollisionPosition();
    const Vec3 size = m.collisionSize * 0.5f;
    const Vec3 axisX = m.transform().rotation() * Vec3{size.x, 0, 0};
    const Vec3 axisZ = m.transform().rotation() * Vec3{0, 0, size.z};
    const float hx = std::abs(axisX.x) + std::abs(axisZ.x);
    const float hz = std::abs(axisX.z) + std::abs(axisZ.z);
    return {c.x - hx, c.x + hx, c.z - hz, c.z + hz};
}

TEST(DungeonGeneratorTest, FloorPropertiesOverManySeeds) {
    int reloads = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        Floor floor(6);
        const bool built = floor.Build();
        ASSERT_TRUE(built);
        DungeonGenerator& g = *floor.generator();
        reloads += floor.loads - 1;

        std::vector<Module*> modules;
        int endRooms = 0;
        for (const auto& ref : g.modulesInDungeon) {
            ASSERT_TRUE(ref) << "a listed module was destroyed";
            modules.push_back(ref->GetComponent<Module>());
            endRooms += ref->name() == kEndRoomName;
        }
        EXPECT_EQ(endRooms, 1);
        // The floor's bounds are the union of its footprints (the minimap's pan keeps to them).
        Rect all = FootprintOf(*modules.front());
        for (Module* m : modules) {
            const Rect r = FootprintOf(*m);
            all = {std::min(all.minX, r.minX), std::max(all.maxX, r.maxX), std::min(all.minZ, r.minZ),
                   std::max(all.maxZ, r.maxZ)};
        }
        const DungeonGenerator::FloorBounds bounds = g.Bounds();
        EXPECT_FALSE(bounds.empty);
        EXPECT_NEAR(bounds.min.x, all.minX, 1e-3f);
        EXPECT_NEAR(bounds.max.x, all.maxX, 1e-3f);
        EXPECT_NEAR(bounds.min.y, all.minZ, 1e-3f);
        EXPECT_NEAR(bounds.max.y, all.maxZ, 1e-3f);
        for (size_t a = 0; a < modules.size(); ++a) {
            for (size_t b = a + 1; b < modules.size(); ++b) {
                const Rect ra = FootprintOf(*modules[a]), rb = FootprintOf(*modules[b]);
                const bool overlap =
                    ra.minX < rb.maxX && rb.minX < ra.maxX && ra.minZ < rb.maxZ && rb.minZ < ra.maxZ;
                EXPECT_FALSE(overlap) << modules[a]->name() << " and " << modules[b]->name();
            }
        }
        int roomExitsIntoHalls = 0;
        for (auto& [a, b] : g.connectedExits) {
            if (!a || !b) continue;  // one side was a removed dead end
            // Joined exits coincide and face each other.
            EXPECT_LT(glm::length(a->transform().position() - b->transform().position()), 1e-3f);
            EXPECT_LT(glm::length(a->transform().forward() + b->transform().forward()), 1e-3f);
            EXPECT_NE(a->tag(), b->tag()) << "rooms and halls alternate";
            if (b->parentObject()->name() == kEndRoomName) {
                EXPECT_EQ(a->tag(), MyTags::EXIT_HALL_TAG);
            }
            roomExitsIntoHalls += 1;
        }
        size_t doors = 0;
        for (Module* m : modules) {
            if (m->CompareTag("Hall")) {
                for (GameObject* e : m->GetExits()) EXPECT_FALSE(e->activeSelf()) << "dead-end hall left";
            }
            if (auto* room = m->GetComponent<RoomScript>()) {
                doors += room->DoorsInRoom().size();
                for (size_t k = 0; k < room->connectors.size(); ++k) {
                    EXPECT_EQ(room->isConnection[k], room->connectors[k]->activeSelf());
                }
            }
        }
        // Every surviving joint between a room and a hall got exactly one door; the end room has
        // no walls of its own.
        int endJoints = 0;
        for (auto& [a, b] : g.connectedExits)
            endJoints += a && b && b->parentObject()->name() == kEndRoomName;
        EXPECT_EQ(static_cast<int>(doors), roomExitsIntoHalls - endJoints);
    }
    // These square rooms can leave only room exits at the end of the list with one room to go,
    // which the step limit answers with a reload.
    RecordProperty("reloads", reloads);
}

TEST(DungeonGeneratorTest, OnlyRoomsBetweenTheFirstAndTheLastSpawnEnemies) {
    for (bool tutorial : {false, true}) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            Random::InitState(seed);
            Floor floor(5, tutorial);
            ASSERT_TRUE(floor.Build());
            auto& list = floor.generator()->modulesInDungeon;
            for (size_t i = 0; i < list.size(); ++i) {
                auto* enemies = list[i]->GetComponent<EnemiesGenerator>();
                const bool expected = tutorial ? i == 0 : (i > 0 && i + 1 < list.size() && enemies);
                const size_t n = enemies ? enemies->EnemiesInRoom().size() : 0;
                EXPECT_EQ(n > 0, expected) << "module " << i << " tutorial " << tutorial;
            }
        }
    }
}

TEST(DungeonGeneratorTest, NoRoomsPlacesTheStartRoomAndFinishesInTheSameFrame) {
    Floor floor(0);
    floor.world.Step();
    EXPECT_TRUE(floor.generator()->finished);
    EXPECT_EQ(floor.generator()->modulesInDungeon.size(), 1u);
    EXPECT_TRUE(Log::Contains("DUNGEON GENERADO!"));
    EXPECT_TRUE(Log::Contains("Modulos: 1"));
}

// One room left and only room exits: every step is empty until the 502nd reloads the scene.
TEST(DungeonGeneratorTest, TheStepLimitReloadsTheScene) {
    Floor floor(1);
    Ref<DungeonGenerator> generator = floor.generator();
    floor.world.Step(495);
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->modulesInDungeon.size(), 1u);
    EXPECT_EQ(floor.loads, 1);
    floor.world.Step(15);
    EXPECT_FALSE(generator) << "the scene was loaded again";
    EXPECT_EQ(floor.loads, 2);
}

TEST(DungeonGeneratorTest, RejectedRoomGivesItsCountBack) {
    Random::InitState(3);
    Floor floor(4);
    // A room whose footprint reaches back over the start room is always rejected.
    floor.roomsOverride = floor.kit.Room(6, 0, 60);
    floor.world.runtime().scenes().LoadSceneImmediately("Test");
    floor.world.Step(40);
    DungeonGenerator& g = *floor.generator();
    EXPECT_GT(g.nCollisions, 0);
    EXPECT_EQ(g.nRooms, 4);
    EXPECT_EQ(g.modulesInDungeon.size(), 1u + g.connectedExits.size()) << "only halls were kept";
    EXPECT_TRUE(Log::Contains("COLLISION!"));
}

TEST(DungeonGeneratorTest, AnEmptyRoomSlotPlacesNothingAndTheFloorStillGetsItsRooms) {
    // One real room and one empty slot: over these seeds the empty one comes up many times.
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        Floor floor(4, false);
        floor.roomsOverride = floor.kit.Room(6);
        floor.emptyRoomSlot = true;
        floor.world.runtime().scenes().LoadSceneImmediately("Test");
        ASSERT_TRUE(floor.Build());
        int rooms = 0, endRooms = 0;
        for (const auto& m : floor.generator()->modulesInDungeon) {
            rooms += m->name() == "Room(Clone)";
            endRooms += m->name() == kEndRoomName;
        }
        EXPECT_EQ(rooms, 3 + 1) << "three placed rooms besides the start room";
        EXPECT_EQ(endRooms, 1);
    }
}

// The rooms the chain of joints from the starting room to the end room crosses that fight: their
// doors lock while the enemies they spawned are alive. The generator builds a tree, so the chain
// is the only way.
int FightsOnTheWayToTheEnd(DungeonGenerator& g) {
    GameObject* end = nullptr;
    for (const auto& m : g.modulesInDungeon) {
        if (m && m->name() == kEndRoomName) end = m.get();
    }
    if (!end) return -1;
    int fights = 0;
    for (const GameObject* m = end; m && m != g.InitRoom.get();) {
        auto* room = m->GetComponent<RoomScript>();
        auto* enemies = m->GetComponent<EnemiesGenerator>();
        if (room && enemies && !room->DoorsInRoom().empty() && !enemies->EnemiesInRoom().empty()) ++fights;
        const GameObject* parent = nullptr;
        for (const auto& [from, to] : g.connectedExits) {
            if (from && to && to->parentObject() == m) parent = from->parentObject();
        }
        m = parent;
    }
    return fights;
}

TEST(DungeonGeneratorTest, TheEndRoomLiesPastTheFightsAskedFor) {
    int shortWithoutAsking = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int asked : {0, 2}) {
            Random::InitState(seed);
            Floor floor(5);
            floor.fightsBeforeEnd = asked;
            floor.world.runtime().scenes().LoadSceneImmediately("Test");
            ASSERT_TRUE(floor.Build());
            const int fights = FightsOnTheWayToTheEnd(*floor.generator());
            ASSERT_GE(fights, 0) << "no end room";
            if (asked == 0) {
                shortWithoutAsking += fights < 2;
            } else {
                EXPECT_GE(fights, 2);
                EXPECT_EQ(floor.loads, 2) << "found within the limits (the second load is the asking one)";
            }
        }
    }
    // The start room's four exits put the end room next to it often enough when nobody asks.
    EXPECT_GT(shortWithoutAsking, 0);
}

// Rooms that hold no enemies can never make the fights: the floor grows by as many rooms as it was
// meant to have, then gives up and still ends, without reloading for ever.
TEST(DungeonGeneratorTest, RoomsThatNeverFightStillGetAnEnd) {
    Random::InitState(4);
    Floor floor(4);
    floor.roomsOverride = std::make_shared<Template>("Calm", [base = floor.kit.Room(6)](GameObject& root) {
        base->BuildInto(root);
        root.GetComponent<EnemiesGenerator>()->maxEnemies = 0;
        root.GetComponent<EnemiesGenerator>()->minEnemies = 0;
    });
    floor.fightsBeforeEnd = 2;
    floor.world.runtime().scenes().LoadSceneImmediately("Test");
    ASSERT_TRUE(floor.Build());
    DungeonGenerator& g = *floor.generator();
    EXPECT_EQ(floor.loads, 2) << "no reload on the limits (the second load is the calm one)";
    EXPECT_EQ(FightsOnTheWayToTheEnd(g), 0);
    int rooms = 0;
    for (const auto& m : g.modulesInDungeon) rooms += m->name() == "Calm(Clone)";
    EXPECT_EQ(rooms, 3 + 4) << "the three rooms asked for, then as many again";
    EXPECT_TRUE(Log::Contains("DungeonGenerator Dungeon: no way past 2 fights; the end room goes anywhere"));
}

TEST(DungeonGeneratorTest, SameSeedSameFloor) {
    auto layout = [](uint64_t seed) {
        Random::InitState(seed);
        Floor floor(6);
        floor.Build();
        std::vector<Vec3> out;
        for (auto& m : floor.generator()->modulesInDungeon) out.push_back(m->transform().position());
        return out;
    };
    EXPECT_EQ(layout(11), layout(11));
    EXPECT_NE(layout(11), layout(12));
}

}  // namespace
}  // namespace rezo::testing
