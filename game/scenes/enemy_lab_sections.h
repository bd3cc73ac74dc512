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
    std::map<std::string, TemplateRef> templates;
    Ref<Text> label;
    // The section shown first: a kind's name, or empty for all of them.
    std::string first;

    // Clears the lab and brings up `kind`'s section ("" for every kind).
    void Show(const std::string& kind);
    const std::string& current() const { return section; }
    const std::vector<Ref<GameObject>>& Enemies() const { return enemies; }

    // The section a `REZO_LAB` value names: a kind, "" for all (unset or "all"); nullopt for
    // anything else.
    static std::optional<std::string> SectionOf(std::string_view value);

protected:
    void Start() override;
    void Update() override;

private:
    void Spawn(const std::string& kind, const Vec3& at, const Vec3& facing);
    Routine Respawn();

    std::string section;
    std::vector<Ref<GameObject>> enemies;
    int down = 0;
    bool respawning = false;
};

}  // namespace rezo
