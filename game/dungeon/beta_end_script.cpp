#include "game/dungeon/beta_end_script.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "game/core/my_tags.h"

namespace rezo {

void BetaEndScript::OnTriggerEnter(Collider& other) {
    if (triggered || nextScene.empty() || !other.gameObject().CompareTag(MyTags::PLAYER_TAG)) return;
    triggered = true;
    // The scene loader with its loading screen is not in the game yet: the next floor loads at once.
    SceneManager::Get().LoadScene(nextScene);
}

}  // namespace rezo
