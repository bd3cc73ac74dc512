/*
 * Runs the lab's sections: spawns the chosen enemies, counts their deaths and brings the section
 * back when all are down. Number keys, the start and the respawn all go through Show, which clears
 * the old state before spawning.
 */
#include "game/scenes/enemy_lab_sections.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_tuto.h"
#include "game/roster/enemy_roster.h"

namespace rezo {

// An empty section with a true result means every kind; with false it means the name is unknown.
bool EnemyLabSections::SectionOf(std::string_view value, std::optional<EnemyKind>& section) {
    section.reset();
    if (value.empty() || value == "all") return true;
    section = EnemyKindNamed(value);
    return section.has_value();
}

void EnemyLabSections::Start() { Show(first); }

void EnemyLabSections::Update() {
    const Key keys[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6, Key::Num7};
    for (size_t i = 0; i < std::size(keys); ++i) {
        if (!Input::GetKeyDown(keys[i])) continue;
        // Key 0 gives every kind, and the others are shifted by one: key 3 picks kEnemyKinds[2].
        Show(i == 0 ? std::nullopt : std::optional<EnemyKind>(kEnemyKinds[i - 1]));
        return;
    }
}

void EnemyLabSections::Show(std::optional<EnemyKind> kind) {
    // Cancels a respawn still waiting from the previous section, which would otherwise rebuild the
    // new one a few moments after the switch.
    StopAllCoroutines();
    respawning = false;
    for (const Ref<GameObject>& e : enemies) {
        if (GameObject* o = e.get()) Destroy(o);
    }
    enemies.clear();
    down = 0;
    section = kind;
    if (!kind) {
        // With every kind at once, one of each around the room.
        for (const EnemyRosterEntry& e : EnemyRoster()) Spawn(e.kind, e.labSpotWithAll, {0, 0, -1});
    } else {
        for (const Vec3& at : EnemyRosterEntryOf(*kind).labSpots) Spawn(*kind, at, {0, 0, -1});
    }
    const std::string title = kind ? std::string(EnemyKindName(*kind)) : "every kind";
    Log::Info("EnemyLab: " + title);
    if (Text* t = label.get()) {
        std::string keys;
        for (size_t i = 0; i < kEnemyKinds.size(); ++i) {
            keys += std::to_string(i + 1) + " " + std::string(EnemyKindName(kEnemyKinds[i])) + "  ";
        }
        t->text = "EnemyLab: " + title + "   (" + keys + "0 all)";
    }
}

void EnemyLabSections::Spawn(EnemyKind kind, const Vec3& at, const Vec3& facing) {
    const auto found = templates.find(kind);
    // A kind without a template is skipped and never enters the list, so it can't hold up the
    // death count.
    if (found == templates.end() || !found->second) return;
    GameObject& enemy = Instantiate(*found->second, at, LookRotation(facing));
    // Each one down counts; the whole section down brings it back.
    enemy.AddComponent<EnemyTuto>().deathEvent = [this] {
        // The dead stay in the list, so its size remains the section's total: with three spawned,
        // the third death starts the respawn. The flag keeps a further death from starting a
        // second one.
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
