#include "game/scenes/boot_scene.h"

#include "engine/audio/group_audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"

namespace rezo {
namespace {

// Writes one line when the scene has started, so a run shows that the frame loop is alive.
class BootGreeting : public Behaviour {
protected:
    void Start() override { Log::Info("Rezo ready"); }
};

}  // namespace

void BuildBootScene(Scene& scene) {
    GameObject& controller = scene.CreateGameObject("GameController");
    controller.AddComponent<EventManager>();
    auto& audio = controller.AddComponent<AudioController>();
    audio.mixer = GroupAudioMixer::Game();
    controller.AddComponent<BootGreeting>();
    scene.CreateGameObject("Camera").transform().SetPosition({0, 10, -8});
}

}  // namespace rezo
