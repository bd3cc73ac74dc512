#pragma once
// EnemyLabSections: the enemy lab's sections. Each shows one kind of enemy to watch and fight
// alone (or all of them at once); the number keys pick one (1 robot, 2 elite, 3 turret, 4 tank,
// 5 arm, 6 shooter, 7 flyer, 0 all), and a section whose enemies are all down comes back a few
// seconds later.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_kinds.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

class EnemyLabSections : public Behaviour {
public:
    static constexpr float kRespawnAfter = 3;

    // Set by the scene.
    std::map<EnemyKind, TemplateRef> templates;
    Ref<Text> label;
    // The section shown first: a kind, or none for all of them.
    std::optional<EnemyKind> first;

    // Clears the lab and brings up `kind`'s section (none: every kind).
    void Show(std::optional<EnemyKind> kind);
    const std::optional<EnemyKind>& current() const { return section; }
    const std::vector<Ref<GameObject>>& Enemies() const { return enemies; }

    // The section a `REZO_LAB` value names: a kind, or none for all (unset or "all"); false for
    // anything else.
    static bool SectionOf(std::string_view value, std::optional<EnemyKind>& section);

protected:
    void Start() override;
    void Update() override;

private:
    void Spawn(EnemyKind kind, const Vec3& at, const Vec3& facing);
    Routine Respawn();

    std::optional<EnemyKind> section;
    std::vector<Ref<GameObject>> enemies;
    int down = 0;
    bool respawning = false;
};

}  // namespace rezo
