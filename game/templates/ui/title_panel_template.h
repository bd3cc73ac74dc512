#pragma once
// A scene's title banner: the "TitlePanel" canvas whose banner carries `text` in from the left
// and out to the right before play; `gameplayPanel` stays hidden until it has gone.

#include "engine/core/ref.h"
#include "engine/core/scene.h"

#include <string>

namespace rezo {

class GameObject;
class TitlePanelBehavior;

TitlePanelBehavior& SpawnTitlePanel(Scene& scene, const std::string& text, const Ref<GameObject>& gameplayPanel);

}  // namespace rezo
