/*
 * Shared building steps for scenes that hold a boss room: the controller object, a sun, and the
 * room itself. The three functions keep no state between calls and can be used separately; what
 * they create belongs to the scene passed in or, for the room, hangs under the given parent.
 */
#include "game/scenes/boss_arena_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/group_audio_mixer.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/dungeon/boss_room.h"
#include "game/templates/module_template.h"

namespace rezo {

GameObject& BuildBossSceneController(Scene& scene) {
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    controller.AddComponent<AudioController>().mixer = GroupAudioMixer::Game();
    // The scene's sounds of play (the music is the music player's, in its own group).
    controller.AddComponent<AudioSource>().outputAudioMixerGroup = GroupAudioMixer::Game()->FindGroup("Effects");
    return controller;
}

void BuildBossSceneSun(Scene& scene, const Color& color) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({55, -35, 0}));
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.05f;
    light.color = color;
}

GameObject& BuildBossRoom(const std::string& module, const Vec3& at, Transform* parent, bool joined,
                          const std::string& nextScene) {
    // The wall and door templates and the exit's target scene go in before loading, since the
    // module template is made from these parts.
    ModuleParts parts;
    parts.wallPiece = MakeWallPieceTemplate();
    parts.door = MakeDoorTemplate();
    parts.nextScene = nextScene;
    GameObject& room = Instantiate(*LoadModuleTemplate(module, parts), at, kIdentity, parent);
    // A module without a BossRoom component is returned just as it was placed, with no walls
    // generated.
    if (auto* walls = room.GetComponent<BossRoom>()) {
        // A joined exit is put away, as the generator does with the two exits it joins.
        if (joined) {
            for (const Ref<GameObject>& exit : walls->connectors) {
                // An empty reference is skipped, so a connector that is already gone does no harm.
                if (GameObject* e = exit.get()) e->SetActive(false);
            }
        }
        // The order matters: joined exits are switched off first, then the connections are
        // evaluated, and only then are walls generated from the result.
        walls->EvaluateConnections();
        walls->GenerateWalls();
    }
    return room;
}

}  // namespace rezo
