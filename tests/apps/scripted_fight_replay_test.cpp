// A fight played in-process (the benchmarks' FloorRun: the player walked into the first room that
// fights and firing at the nearest enemy, the aim changing nearly every frame) writes its sticks
// as an input script; the rezo executable given that script and the seed plays the same run,
// frame for frame the same trace.
#include "bench/floor_run.h"
#include "game/enemies/enemy.h"
#include "game/scenes/floor_scenes.h"
#include "tests/support/rezo_process.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace rezo;
using rezo::testing::ProcessTempDir;
using rezo::testing::ReadWholeFile;
using rezo::testing::RunRezo;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void AimAtNearestEnemy(bench::FloorRun& run) {
    GameObject* player = run.Player();
    const Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Enemy* e : FindObjectsOfType<Enemy>()) {
        if (!player || e->die || !e->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(e->transform().position(), player->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    const Vec3 at = best ? best->transform().position() : Vec3(0);
    run.AimAt(best ? &at : nullptr);
}

TEST(ScriptedFightReplay, TheExecutablePlaysTheSameFightAsTheRunThatWroteItsScript) {
    const std::string dir = ProcessTempDir().string();
    const std::string script = dir + "/fight.json", inProcess = dir + "/in_process.jsonl", replayed = dir + "/replayed.jsonl";
    constexpr uint64_t kSeed = 12;
    constexpr double kSeconds = 24;
    {
        bench::FloorRun run(kRezoFloorSceneName, kSeed, nullptr, nullptr, inProcess);
        ASSERT_TRUE(run.Build());
        RoomScript* room = run.FirstFightRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(run.WalkInto(*room));
        int frame = 0;
        while (bench::FloorRun::Seconds() + 1e-9 < kSeconds) {
            AimAtNearestEnemy(run);
            // Side steps as a player dodges, so the move stick changes too.
            run.SetMove((frame++ / 20) % 2 ? Vec2(0.6f, 0.3f) : Vec2(-0.6f, -0.3f));
            run.Step();
        }
        ASSERT_TRUE(run.WriteScript(script));
    }
    const auto r = RunRezo("--headless --scene 'REZO Floor' --seed " + std::to_string(kSeed) + " --seconds " +
                           std::to_string(kSeconds) + " --script '" + script + "' --trace '" + replayed + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> a = Lines(ReadWholeFile(inProcess)), b = Lines(ReadWholeFile(replayed));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "the runs part at frame " << i + 1;
    // The run fought: the script holds the walk and many changes of aim.
    EXPECT_GT(Lines(ReadWholeFile(script)).size(), 100u);
}

}  // namespace
