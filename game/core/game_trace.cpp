#include "game/core/game_trace.h"

#include "engine/core/game_object.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/bosses/boss.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/module.h"
#include "game/enemies/enemy.h"

#include <cmath>

namespace rezo {
namespace {

using Json = TraceWriter::Json;

double Round(double v) { return std::round(v * 1e4) / 1e4; }

Json Position(const Vec3& p) { return Json::array({Round(p.x), Round(p.y), Round(p.z)}); }

}  // namespace

void AddGameTraceSections(TraceWriter& trace) {
    trace.AddSection("run", [] { return std::optional<Json>(Json::parse(Singleton::Instance().ToJson().dump())); });
    trace.AddSection("player", []() -> std::optional<Json> {
        GameObject* player = GameObject::Find("Player");
        if (!player) return std::nullopt;
        const Transform& t = player->transform();
        return Json{{"pos", Position(t.position())}, {"yaw", Round(t.eulerAngles().y)}};
    });
    trace.AddSection("enemies", [] {
        Json enemies = Json::array();
        for (GameObject* o : GameObject::AllObjects(false)) {
            if (o->name() == "Player" || !o->GetComponent<IDamageable>()) continue;
            Json entry{{"name", o->name()}, {"pos", Position(o->transform().position())}};
            if (const Enemy* e = o->GetComponent<Enemy>()) {
                entry["kind"] = std::string(EnemyKindName(e->kind));
                entry["life"] = Round(e->life);
            }
            enemies.push_back(std::move(entry));
        }
        return std::optional<Json>(std::move(enemies));
    });
    trace.AddSection("boss", []() -> std::optional<Json> {
        // A floor with two bosses (the last one's lab and the PC boss past it) shows the one
        // whose fight is on, else the last the player met, else the first.
        const std::vector<Boss*> bosses = FindObjectsOfType<Boss>();
        if (bosses.empty()) return std::nullopt;
        const Boss* boss = bosses.front();
        for (const Boss* b : bosses) {
            if (b->PlayerInRoom()) boss = b;
            if (b->PlayerInRoom() && !b->bossIsDead) break;
        }
        return Json{{"name", boss->BossName()}, {"phase", boss->bossPhase}, {"life", Round(boss->bossLife)}};
    });
    // On a dungeon floor: the room whose doors are shut on a fight (null when none), and whether
    // the player stands over the floor's modules at all.
    trace.AddSection("fight", []() -> std::optional<Json> {
        const std::vector<Module*> modules = FindObjectsOfType<Module>();
        if (modules.empty()) return std::nullopt;
        Json shut = nullptr;
        for (const DoorSystem* doors : FindObjectsOfType<DoorSystem>()) {
            const GameObject* room = doors->doorsClosed ? doors->gameObject().parentObject() : nullptr;
            if (room) shut = room->name() + " at " + Position(room->transform().position()).dump();
        }
        bool inLevel = false;
        if (GameObject* player = GameObject::Find("Player")) {
            for (const Module* m : modules) inLevel = inLevel || m->FootprintHolds(player->transform().position(), -1);
        }
        return Json{{"shut", shut}, {"inLevel", inLevel}};
    });
    trace.AddSection("bot", []() -> std::optional<Json> {
        const AutoplayBot* bot = AutoplayBot::Find();
        if (!bot || !bot->playing()) return std::nullopt;
        const AutoplayBot::Decision& d = bot->decision();
        return Json{{"goal", d.goal},
                    {"target", d.target},
                    {"state", std::string(BotStateName(d.state))},
                    {"rooms", bot->roomsVisited()}};
    });
}

}  // namespace rezo
