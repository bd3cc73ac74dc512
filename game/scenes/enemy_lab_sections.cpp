/*
 * Swaps groups of enemies in and out of the lab. Start, the number keys and the respawn all go
 * through Show, which clears the old group, resets the counters and spawns the new one. Each
 * spawned enemy reports its death through an EnemyTuto callback, and when the whole group is down
 * a coroutine waits and shows the same section again.
 */
#include "game/scenes/enemy_lab_sections.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/enemy_tuto.h"

namespace rezo {
namespace {

// Where a section stands its enemies: the ones that walk start across the room from the player,
// the fixed ones a little apart so they can be flanked.
std::vector<Vec3> SpotsOf(std::string_view kind) {
    if (kind == "turret" || kind == "arm") return {{-7, 0, -1}, {7, 0, 2}};
    if (kind == "tank" || kind == "elite") return {{0, 0, 8}};
    if (kind == "flyer") return {{-8, 0, 6}, {8, 0, 2}};
    // Kinds not named above, such as the robot and the shooter, start here as a pair across the
    // room.
    return {{-4, 0, 8}, {4, 0, 8}};
}

// With every kind at once, one of each around the room.
constexpr std::pair<std::string_view, Vec3> kAll[] = {
    {"robot", {-9, 0, 9}}, {"elite", {0, 0, 11}}, {"turret", {9, 0, 9}}, {"tank", {-10, 0, 0}},
    {"arm", {10, 0, 1}},   {"shooter", {-4, 0, 5}}, {"flyer", {5, 0, 4}},
};

}  // namespace

std::optional<std::string> EnemyLabSections::SectionOf(std::string_view value) {
    // An empty string means every kind, while nullopt means the name is unknown; callers rely on
    // the difference.
    if (value.empty() || value == "all") return std::string();
    for (std::string_view kind : kEnemyKindNames) {
        if (kind == value) return std::string(kind);
    }
    return std::nullopt;
}

void EnemyLabSections::Start() { Show(first); }

void EnemyLabSections::Update() {
    const Key keys[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6, Key::Num7};
    for (size_t i = 0; i < std::size(keys); ++i) {
        if (!Input::GetKeyDown(keys[i])) continue;
        // Key 0 is every kind and key i is name i - 1, so kEnemyKindNames needs at least seven
        // entries, in the order the label lists them.
        Show(i == 0 ? std::string() : std::string(kEnemyKindNames[i - 1]));
        return;
    }
}

void EnemyLabSections::Show(const std::string& kind) {
    // Ends a respawn still waiting for the old section, which would otherwise replace the new one.
    // The flag has to be cleared with it, or the new section could never start a respawn.
    StopAllCoroutines();
    respawning = false;
    for (const Ref<GameObject>& e : enemies) {
        if (GameObject* o = e.get()) Destroy(o);
    }
    enemies.clear();
    down = 0;
    section = kind;
    if (kind.empty()) {
        for (const auto& [name, at] : kAll) Spawn(std::string(name), at, {0, 0, -1});
    } else {
        for (const Vec3& at : SpotsOf(kind)) Spawn(kind, at, {0, 0, -1});
    }
    const std::string title = kind.empty() ? "every kind" : kind;
    Log::Info("EnemyLab: " + title);
    if (Text* t = label.get()) {
        t->text = "EnemyLab: " + title + "   (1 robot  2 elite  3 turret  4 tank  5 arm  6 shooter  7 flyer  0 all)";
    }
}

void EnemyLabSections::Spawn(const std::string& kind, const Vec3& at, const Vec3& facing) {
    const auto found = templates.find(kind);
    // A kind without a template is skipped and not added to the list, so it doesn't hold up the
    // count of fallen enemies.
    if (found == templates.end() || !found->second) return;
    GameObject& enemy = Instantiate(*found->second, at, LookRotation(facing));
    // Each one down counts; the whole section down brings it back.
    enemy.AddComponent<EnemyTuto>().deathEvent = [this] {
        // Compared when an enemy dies, not when it spawns, so the list is already full: with two
        // enemies, the first death gives 1 of 2 and the second starts the respawn. The flag keeps
        // it from starting twice. The callback holds this component, which must therefore outlive
        // its enemies.
        if (++down >= static_cast<int>(enemies.size()) && !respawning) {
            respawning = true;
            StartCoroutine(Respawn());
        }
    };
    enemies.emplace_back(enemy);
}

Routine EnemyLabSections::Respawn() {
    co_await Wait::Seconds(kRespawnAfter);
    Show(section);
}

}  // namespace rezo
