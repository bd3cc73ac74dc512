#include "game/dungeon/dungeon_generator.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"

#include "game/core/my_tags.h"
#include "game/core/singleton.h"
#include "game/dungeon/door_system.h"
#include "game/dungeon/enemies_generator.h"
#include "game/dungeon/hall_generator.h"
#include "game/dungeon/module.h"
#include "game/dungeon/room_script.h"
#include "game/flow/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rezo {

namespace {

// The tags whose modules give their count back to nRooms when CheckSpace rejects them; a rejected
// hall gives nothing back.
bool IsRoomLikeTag(const GameObject& o) {
    return o.CompareTag(MyTags::ROOM_TAG) || o.CompareTag(MyTags::BOSS_ROOM_TAG) ||
           o.CompareTag(MyTags::TREASURE_ROOM_TAG) || o.CompareTag(MyTags::PRE_BOSS_ROOM_TAG);
}

std::vector<GameObject*> ExitsOf(const GameObject& module) {
    const Module* m = module.GetComponent<Module>();
    return m ? m->GetExits() : std::vector<GameObject*>{};
}

// Half extents on the ground (x, z) of a footprint box of full size `size` turned by `rotation`.
Vec2 GroundHalfExtents(const Vec3& size, const Quat& rotation) {
    const Vec3 x = rotation * Vec3{size.x * 0.5f, 0, 0};
    const Vec3 z = rotation * Vec3{0, 0, size.z * 0.5f};
    return {std::abs(x.x) + std::abs(z.x), std::abs(x.z) + std::abs(z.z)};
}

}  // namespace

// Room templates start with seven slots and hall templates with three. A slot left empty can still
// be drawn, and PlaceModule then places nothing.
DungeonGenerator::DungeonGenerator() : roomTemplates(7), hallTemplates(3) {}

// Angle carries no sign, so the side is taken from x: +X gives 90 and -X gives -90. Straight back
// has x = 0 and gives +180.
float DungeonGenerator::Azimuth(const Vec3& direction) {
    const float angle = Angle(Vec3{0, 0, 1}, direction);
    return direction.x >= 0 ? angle : -angle;
}

void DungeonGenerator::Start() {
    // The player waits behind the loading screen until the floor is built.
    Singleton::Instance().SetLoadingScreenRunning(true);
    nCollisions = 0;
    roomIndex = 0;
    hallIndex = 0;
    exitIndex = 0;
    dungeonIterations = 0;
    // Must be taken before the first step, since nRooms counts down while BuildProgress divides by
    // this starting value.
    initialRooms = nRooms;
    StartCoroutine(GenerateDungeon());
}

void DungeonGenerator::Update() {
    if (Input::GetKeyDown(Key::R)) RestartScene();
}

namespace {
// Floors rebuilt in a row because their modules would not fit, across the reloads: a floor whose
// modules can never fit (one far bigger than any floor, an exit inside its own room) stops the
// game with its line instead of rebuilding for ever.
struct FailedBuilds {
    std::string scene;
    int count = 0;
};
FailedBuilds& FailedBuildsInARow() {
    static FailedBuilds failed;
    return failed;
}
}  // namespace

void DungeonGenerator::GiveUpOrRebuild() {
    FailedBuilds& failed = FailedBuildsInARow();
    const std::string& scene = gameObject().scene().name();
    if (failed.scene != scene) failed = {scene, 0};
    if (++failed.count >= kMaxFailedBuilds) {
        failed = {};
        const std::string file = DataPath(lastCollidedModule.empty() ? "modules" : "modules/" + lastCollidedModule + ".json");
        throw ContentError(file, "", "the floor \"" + scene + "\" could not be built in " + std::to_string(kMaxFailedBuilds) +
                                         " tries: this module found no place on it");
    }
    RestartScene();
}

void DungeonGenerator::RestartScene() {
    // The floor is built again behind the loading canvas, as when it was first loaded.
    if (SceneLoader* loader = SceneLoader::Find(); loader && SceneLoader::IsFloorScene(gameObject().scene().name())) {
        loader->ShowLoadingScreen();
    }
    SceneManager::Get().LoadScene(gameObject().scene().name());
}

float DungeonGenerator::BuildProgress() const {
    if (finished) return 1;
    if (initialRooms <= 0) return 0;
    // With 8 rooms at the start and 6 left the result is 1 - 6/8 = 0.25. The clamp keeps it within
    // 0..1 whatever nRooms does.
    const float left = static_cast<float>(std::clamp(nRooms, 0, initialRooms));
    return 1.0f - left / static_cast<float>(initialRooms);
}

void DungeonGenerator::DeactivatePreBossRoom() {
    if (GameObject* room = _preBossRoom.get()) room->SetActive(false);
}

void DungeonGenerator::LoadComplete() {
    Singleton& run = Singleton::Instance();
    // Does nothing once the loading flag is down, so a repeated call is harmless. Without a
    // SceneLoader the flag raised in Start is cleared directly.
    if (!run.LoadingScreenRunning()) return;
    if (SceneLoader* loader = SceneLoader::Find()) {
        loader->QuitLoadingScreen();
    } else {
        run.SetLoadingScreenRunning(false);
    }
}

Routine DungeonGenerator::GenerateDungeon() {
    if (!initRoomTemplate) {
        Log::Error("DungeonGenerator " + name() + ": no starting room");
        co_return;
    }
    GameObject& init = Instantiate(*initRoomTemplate, transform().position(), kIdentity, &transform());
    InitRoom = init;
    // The starting room must be the first entry: GenerateEnemies skips index 0 on a normal floor
    // and uses only that index in the tutorial.
    modulesInDungeon.emplace_back(init);
    if (init.CompareTag(MyTags::PRE_BOSS_ROOM_TAG)) _preBossRoom = init;
    for (GameObject* exit : ExitsOf(init)) pendingExits.emplace_back(*exit);
    while (Step()) co_await Wait::Seconds(kStepPause);
    // Dead-end halls leave at the end of the finishing frame: bake the floor the frame after,
    // while every enemy is still asleep.
    co_await Wait::NextFrame();
    NavMesh::Build(gameObject().scene(), walkableLayers);
}

bool DungeonGenerator::Step() {
    if (nRooms <= 0) {
        Finish();
        return false;
    }
    std::erase_if(pendingExits, [](const Ref<GameObject>& e) { return !e; });
    const int count = static_cast<int>(pendingExits.size());
    if (count > 0 && nRooms == 1 && fightsBeforeEnd > 0 && !fightsGivenUp && StepTowardsTheEnd()) {
        // The end room's place was sought past the fights.
    } else if (count > 0) {
        const int lowest = nRooms == 1 ? count / 2 : 0;
        exitIndex = Random::World().Range(lowest, count);
        GameObject& current = *pendingExits[static_cast<size_t>(exitIndex)];
        const bool roomExit = current.CompareTag(MyTags::EXIT_ROOM_TAG);
        const bool hallExit = current.CompareTag(MyTags::EXIT_HALL_TAG);
        if (nRooms >= 2) {
            if (roomExit) {
                GenerateHall(current);
            } else if (hallExit) {
                GenerateRoom(current);
                --nRooms;
            }
        } else if (nRooms == 1 && hallExit) {
            GenerateBetaEndRoom(current);
            --nRooms;
        }
    }
    // An empty exit list cannot grow again: the step limit reloads the floor.
    if (nCollisions > kMaxCollisions || dungeonIterations > kMaxIterations) GiveUpOrRebuild();
    ++dungeonIterations;
    return true;
}

// With one room left on a floor whose end lies past fights: the end room takes a free hall exit
// past enough of them; failing one, a room past them gets a hall; failing that, the floor grows
// as it did before (a hall on a room exit, a room on a hall exit, the room's count kept) and
// looks again next step. A floor that has grown by as many rooms as it was meant to have holds
// rooms that do not fight: it gives up (false) and the end room goes where it would have gone.
bool DungeonGenerator::StepTowardsTheEnd() {
    std::vector<int> hallExits, roomExits, all;
    for (int i = 0; i < static_cast<int>(pendingExits.size()); ++i) {
        GameObject& exit = *pendingExits[static_cast<size_t>(i)];
        GameObject* owner = exit.parentObject();
        const int fights = owner ? FightsOnTheWay(*owner) : 0;
        const bool refused = std::any_of(endRefused.begin(), endRefused.end(),
                                         [&](const Ref<GameObject>& e) { return e.get() == &exit; });
        if (fights >= fightsBeforeEnd) {
            if (exit.CompareTag(MyTags::EXIT_HALL_TAG) && !refused) hallExits.push_back(i);
            if (exit.CompareTag(MyTags::EXIT_ROOM_TAG)) roomExits.push_back(i);
        }
        all.push_back(i);
    }
    auto draw = [this](const std::vector<int>& from) -> GameObject& {
        exitIndex = from[static_cast<size_t>(Random::World().Range(0, static_cast<int>(from.size())))];
        return *pendingExits[static_cast<size_t>(exitIndex)];
    };
    if (!hallExits.empty()) {
        GameObject& current = draw(hallExits);
        GenerateBetaEndRoom(current);
        if (--nRooms > 0) endRefused.emplace_back(current);
        return true;
    }
    if (!roomExits.empty()) {
        GenerateHall(draw(roomExits));
        return true;
    }
    if (grownRooms >= std::max(initialRooms, 1)) {
        Log::Warning("DungeonGenerator " + name() + ": no way past " + std::to_string(fightsBeforeEnd) +
                     " fights; the end room goes anywhere");
        fightsGivenUp = true;
        return false;
    }
    GameObject& current = draw(all);
    if (current.CompareTag(MyTags::EXIT_ROOM_TAG)) {
        GenerateHall(current);
    } else if (current.CompareTag(MyTags::EXIT_HALL_TAG)) {
        const int left = nRooms;
        const size_t placed = modulesInDungeon.size();
        GenerateRoom(current);
        nRooms = left;
        // A rejected room has already left the list.
        if (modulesInDungeon.size() > placed) ++grownRooms;
    }
    return true;
}

bool DungeonGenerator::LocksForAFight(const GameObject& module) {
    if (!module.CompareTag(MyTags::ROOM_TAG) || !module.GetComponent<RoomScript>()) return false;
    const auto* enemies = module.GetComponent<EnemiesGenerator>();
    if (!enemies || !module.GetComponentInChildren<DoorSystem>(true)) return false;
    return !enemies->placedEnemies.empty() || (enemies->minEnemies >= 1 && !enemies->spawnPoints.empty());
}

int DungeonGenerator::FightsOnTheWay(const GameObject& module) const {
    int fights = 0;
    const GameObject* m = &module;
    // Each module but the starting room joined the floor through one exit of its own: the second
    // of its pair. A chain is never longer than the joints.
    for (size_t hops = 0; m && hops <= connectedExits.size(); ++hops) {
        if (m != InitRoom.get() && LocksForAFight(*m)) ++fights;
        const GameObject* parent = nullptr;
        for (const auto& [from, to] : connectedExits) {
            if (from && to && to->parentObject() == m) {
                parent = from->parentObject();
                break;
            }
        }
        m = parent;
    }
    return fights;
}

DungeonGenerator::FloorBounds DungeonGenerator::Bounds() const {
    FloorBounds bounds;
    for (const Ref<GameObject>& o : modulesInDungeon) {
        const Module* m = o ? o->GetComponent<Module>() : nullptr;
        if (!m) continue;
        const Transform* box = m->colliderTransform.get();
        const Vec3 c = box ? box->position() : o->transform().position();
        const Vec2 half = GroundHalfExtents(m->collisionSize, o->transform().rotation());
        const Vec2 lo{c.x - half.x, c.z - half.y}, hi{c.x + half.x, c.z + half.y};
        bounds.min = bounds.empty ? lo : glm::min(bounds.min, lo);
        bounds.max = bounds.empty ? hi : glm::max(bounds.max, hi);
        bounds.empty = false;
    }
    return bounds;
}

void DungeonGenerator::GenerateHall(GameObject& currentExit) {
    hallIndex = Random::World().Range(0, static_cast<int>(hallTemplates.size()));
    // The exit stays pending when the slot is empty, so a later step can draw it again. Halls are
    // outside nRooms and need no correction.
    PlaceModule(hallTemplates.empty() ? nullptr : hallTemplates[static_cast<size_t>(hallIndex)], currentExit);
}

void DungeonGenerator::GenerateRoom(GameObject& currentExit) {
    roomIndex = Random::World().Range(0, static_cast<int>(roomTemplates.size()));
    const TemplateRef picked =
        roomTemplates.empty() ? nullptr : roomTemplates[static_cast<size_t>(roomIndex)];
    // An empty slot places nothing: like a rejected room it gives its count back, so the floor
    // still gets all its rooms from the other slots.
    if (!picked) ++nRooms;
    PlaceModule(picked, currentExit);
}

void DungeonGenerator::GenerateBetaEndRoom(GameObject& currentExit) {
    Log::Info("Beta End Room generated");
    const size_t placed = modulesInDungeon.size();
    PlaceModule(betaEndRoom, currentExit);
    if (!pastEndRoom || modulesInDungeon.size() == placed) return;
    GameObject* end = modulesInDungeon.back().get();
    GameObject* onward = nullptr;
    for (GameObject* e : end ? ExitsOf(*end) : std::vector<GameObject*>{}) {
        if (e->activeSelf()) {
            onward = e;
            break;
        }
    }
    if (!onward) return;
    const size_t withEnd = modulesInDungeon.size();
    PlaceModule(pastEndRoom, *onward);
    if (modulesInDungeon.size() > withEnd) return;
    // The room past the end does not fit there: the end room goes as well and its exit is free
    // again, as if the end room itself had not fitted (the rejected room gave its count back).
    for (GameObject* e : ExitsOf(*end)) RemovePending(*e);
    std::erase_if(modulesInDungeon, [&](const Ref<GameObject>& o) { return o.get() == end; });
    std::erase_if(connectedExits, [&](const auto& pair) { return pair.first.get() == &currentExit; });
    currentExit.SetActive(true);
    const auto at = static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(std::max(exitIndex, 0)), pendingExits.size()));
    pendingExits.insert(pendingExits.begin() + at, Ref<GameObject>(currentExit));
    Destroy(end);
}

// Lists the module and its exits first and tests the fit afterwards. CheckSpace relies on this
// order, because it undoes the placement by cutting the newest exits off the end of the list.
void DungeonGenerator::PlaceModule(const TemplateRef& original, GameObject& currentExit) {
    if (!original) {
        Log::Warning("DungeonGenerator " + name() + ": an empty template slot was picked");
        return;
    }
    GameObject& module = Instantiate(*original, &transform());
    modulesInDungeon.emplace_back(module);
    // The floor's pre-boss room is what the Oni's arrival hides.
    if (module.CompareTag(MyTags::PRE_BOSS_ROOM_TAG)) _preBossRoom = module;
    const std::vector<GameObject*> exits = ExitsOf(module);
    for (GameObject* exit : exits) pendingExits.emplace_back(*exit);
    if (exits.empty()) return;
    // Any exit of the new module may become the joint, so one template can be attached in several
    // orientations.
    GameObject& joining = *exits[static_cast<size_t>(Random::World().Range(0, static_cast<int>(exits.size())))];
    ConnectExits(currentExit, joining, exits);
}

// Moves the new module so that the two exits meet face to face, then either records the joint or
// leaves the current exit pending for another try.
void DungeonGenerator::ConnectExits(GameObject& currentExit, GameObject& newExit,
                                    const std::vector<GameObject*>& newModuleExits) {
    GameObject* modulePtr = newExit.parentObject();
    if (!modulePtr) return;
    GameObject& module = *modulePtr;
    // The new exit must look against the current one. If the current exit faces +Z the target is
    // 180; a new exit facing +X has 90, so the module turns by 180 - 90 = 90 degrees.
    const float target = Azimuth(-currentExit.transform().forward());
    const float own = Azimuth(newExit.transform().forward());
    // Turning about the new exit leaves that exit in place, so the shift that follows is simply
    // the distance between the two exits.
    module.transform().RotateAround(newExit.transform().position(), Vec3{0, 1, 0}, target - own);
    module.transform().Translate(currentExit.transform().position() - newExit.transform().position(),
                                 Space::World);
    if (CheckSpace(module, newModuleExits)) return;
    RemovePending(newExit);
    newExit.SetActive(false);
    RemovePending(currentExit);
    currentExit.SetActive(false);
    connectedExits.emplace_back(Ref<GameObject>(currentExit), Ref<GameObject>(newExit));
    // Set only after the overlap test. roomLayer covers this layer by default, so a module moved
    // there earlier could collide with itself.
    module.SetLayer(kPlacedModuleLayer);
}

void DungeonGenerator::RemovePending(const GameObject& exit) {
    auto it = std::find_if(pendingExits.begin(), pendingExits.end(),
                           [&](const Ref<GameObject>& e) { return e.get() == &exit; });
    if (it != pendingExits.end()) pendingExits.erase(it);
}

bool DungeonGenerator::CheckSpace(GameObject& module, const std::vector<GameObject*>& newModuleExits) {
    Module* m = module.GetComponent<Module>();
    if (!m) return false;
    newModulePos = transform().TransformPoint(m->GetCollisionPosition());
    newModuleSize = m->collisionSize * 0.5f;
    newModuleRotation = module.transform().rotation();
    if (!Physics::CheckBox(newModulePos, newModuleSize, newModuleRotation, roomLayer)) return false;
    Log::Info("COLLISION!");
    ++nCollisions;
    lastCollidedModule = TemplateNameOf(module);
    std::erase_if(modulesInDungeon, [&](const Ref<GameObject>& o) { return o.get() == &module; });
    const size_t drop = std::min(newModuleExits.size(), pendingExits.size());
    pendingExits.erase(pendingExits.end() - static_cast<std::ptrdiff_t>(drop), pendingExits.end());
    Destroy(&module);
    if (IsRoomLikeTag(module)) ++nRooms;
    return true;
}

void DungeonGenerator::Finish() {
    FailedBuildsInARow() = {};
    EraseDeadEnds();
    ReEvaluateConnections();
    FixRooms();
    GenerateEnemies();
    Log::Info("DUNGEON GENERADO!");
    Log::Info("Conexiones: " + std::to_string(pendingExits.size()));
    Log::Info("Modulos: " + std::to_string(modulesInDungeon.size()));
    finished = true;
    LoadComplete();
}

void DungeonGenerator::EraseDeadEnds() {
    // A hall with several open exits turns up once for each; the set makes sure it is removed only
    // once.
    std::set<const GameObject*> removed;
    for (const Ref<GameObject>& exit : pendingExits) {
        GameObject* e = exit.get();
        if (!e || !e->CompareTag(MyTags::EXIT_HALL_TAG)) continue;
        GameObject* hall = e->parentObject();
        if (!hall || !removed.insert(hall).second) continue;
        std::erase_if(modulesInDungeon, [&](const Ref<GameObject>& o) { return o.get() == hall; });
        if (auto* h = hall->GetComponent<HallGenerator>()) {
            h->Autodestroy();
        } else {
            Destroy(hall);
        }
    }
}

// Switches a room's exit back on when the hall joined to it still has an open end. With hall exit
// h1 joined to room exit r and h2 open, h1 is inactive and h2 active, so r becomes active again.
// This needs the removed halls to exist until the frame ends.
void DungeonGenerator::ReEvaluateConnections() {
    auto anyActiveExit = [](GameObject* exit) {
        GameObject* hall = exit ? exit->parentObject() : nullptr;
        if (!hall) return false;
        for (GameObject* e : ExitsOf(*hall)) {
            if (e->activeSelf()) return true;
        }
        return false;
    };
    for (auto& [a, b] : connectedExits) {
        GameObject* A = a.get();
        GameObject* B = b.get();
        if (!A || !B) continue;
        if (A->CompareTag(MyTags::EXIT_HALL_TAG)) {
            if (anyActiveExit(A)) B->SetActive(true);
        } else if (B->CompareTag(MyTags::EXIT_HALL_TAG)) {
            if (anyActiveExit(B)) A->SetActive(true);
        }
    }
}

void DungeonGenerator::FixRooms() {
    for (const Ref<GameObject>& module : modulesInDungeon) {
        GameObject* o = module.get();
        if (!o || !(o->CompareTag(MyTags::ROOM_TAG) || o->CompareTag(MyTags::BOSS_ROOM_TAG))) continue;
        if (auto* room = o->GetComponent<RoomScript>()) {
            room->EvaluateConnections();
            room->GenerateWalls();
        }
    }
}

void DungeonGenerator::GenerateEnemies() {
    auto spawn = [](GameObject* o) {
        if (!o) return;
        if (auto* enemies = o->GetComponent<EnemiesGenerator>()) enemies->SpawnEnemies();
    };
    if (tutorial) {
        if (!modulesInDungeon.empty()) spawn(modulesInDungeon.front().get());
        return;
    }
    // Leaves out the first and the last listed module: 6 modules give indices 1 to 4. Writing i +
    // 1 instead of size() - 1 avoids unsigned wraparound on an empty list.
    for (size_t i = 1; i + 1 < modulesInDungeon.size(); ++i) {
        GameObject* o = modulesInDungeon[i].get();
        if (o && (o->CompareTag(MyTags::ROOM_TAG) || o->CompareTag(MyTags::TREASURE_ROOM_TAG))) spawn(o);
    }
}

}  // namespace rezo
