#pragma once
// The dialogue rig of a playable scene: the dialogue box (portraits, speaker's name, the text
// and its reader, the answer buttons, a full-screen advance button) with the scene's dialogue
// manager, configuration and portrait controller; the pop-up window; and the level's title
// banner. The gameplay canvas and panel are the HUD's.

#include "engine/core/ref.h"
#include "engine/core/scene.h"

#include <string>
#include <vector>

namespace rezo {

class AnimatorDialogueController;
class Button;
class CustomTags;
class DIalogManager;
class DialogConfig;
class GameObject;
class PopUpInfo;
class PrensentTitle;

struct DialogueRig {
    Ref<DIalogManager> manager;
    Ref<DialogConfig> config;
    Ref<AnimatorDialogueController> portraits;
    Ref<GameObject> dialogPanel;
    Ref<CustomTags> box;
    Ref<Button> advance;
    std::vector<Ref<Button>> answers;
    Ref<PopUpInfo> popUp;
    Ref<Button> popUpNext;
    Ref<PrensentTitle> title;
};

struct DialogueRigDef {
    // Shown again when a conversation ends (the gameplay canvas its trigger hid).
    Ref<GameObject> gameplayCanvas;
    // Hidden under a pop-up, and shown once its picture has faded out. Not the canvas above: the
    // manager shows that one at once at the end of every text, the pop-up's included.
    Ref<GameObject> gameplayPanel;
    std::string title;              // the banner's words; no banner when empty
    std::string subtitle;
};

DialogueRig BuildDialogueRig(Scene& scene, const DialogueRigDef& def);

}  // namespace rezo
