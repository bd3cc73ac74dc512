#include "game/ui/pop_up_info.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_controller.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/ui/pop_up_data.h"

namespace rezo {

// These three listeners are added once and stay through openings and closings. PopUpIn adds those
// for nextText and endText and EndText removes them, so this window follows the text events only
// while it is open.
void PopUpInfo::Start() {
    EventManager::changePopUpImage.Add(this, &PopUpInfo::ChangeImage);
    EventManager::initPopUp.Add(this, &PopUpInfo::PopUpIn);
    EventManager::changePopUpData.Add(this, &PopUpInfo::ChangeData);
}

void PopUpInfo::ChangeData(const PopUpData* data) { actualData = data; }

void PopUpInfo::SetMusic(float volume) {
    if (!audioController) audioController = FindObjectOfType<AudioController>();
    if (AudioController* music = audioController.get()) music->SetMusicVolume(volume);
}

void PopUpInfo::PlaySound() {
    if (AudioSource* s = source.get(); s && inOut) s->PlayOneShot(inOut, 0.5f);
}

void PopUpInfo::PopUpIn() {
    if (!actualData) {
        // Nothing to show would leave the player held behind an empty window.
        Log::Warning("PopUpInfo: a pop-up was asked for without its data; it stays closed");
        return;
    }
    // A second request while open would add the text listeners again and move the window another
    // 520 to the left.
    if (open_) return;
    open_ = true;
    Log::Info("PopUp in: " + actualData->name);
    if (AudioSource* s = source.get(); s && !s->isPlaying()) PlaySound();
    SetMusic(0.3f);
    // The button stays off while the window slides in; DisplayInfo turns it on when the slide
    // ends.
    if (Button* b = nextButton.get()) b->interactable = false;
    CustomTags::endText.Add(this, &PopUpInfo::EndText);
    Singleton::Instance().SetCanMove(false);
    if (GameObject* panel = popUpPanel.get()) panel->SetActive(true);
    if (GameObject* panel = GamePlayPanel.get()) panel->SetActive(false);
    // The window slides in with its first picture already in it, never as an empty card.
    if (Image* picture = imageDisplayInfo.get()) {
        picture->sprite = actualData->imageInfo.empty() ? nullptr : actualData->imageInfo.front();
        picture->color.a = 1;
    }
    // The callback runs when the slide ends, so it holds a Ref and tests it in case this object is
    // gone by then.
    Ref<PopUpInfo> self = this;
    if (Transform* window = popUpWindow.get()) {
        // The move is relative, so EndText's +520 brings the window back to where it started: from
        // x = 600 to 80, then to 600 again.
        Tweens::MoveLocalX(*window, -520, 0.7f)->SetRelative().OnComplete([self] {
            if (self) self->DisplayInfo(self->actualData);
        });
    } else {
        DisplayInfo(actualData);
    }
    CustomTags::nextText.Add(this, &PopUpInfo::Read);
}

void PopUpInfo::DisplayInfo(const PopUpData* data) {
    if (Button* b = nextButton.get()) b->interactable = true;
    actualData = data;
    if (!data) return;
    if (Image* picture = imageDisplayInfo.get()) {
        SpriteRef first = data->imageInfo.empty() ? nullptr : data->imageInfo.front();
        // Shown as the window opened; another picture fades in.
        if (picture->sprite != first || picture->color.a < 1) {
            // Made transparent first, so the fade to 1 starts from nothing.
            picture->sprite = first;
            picture->color.a = 0;
            UiTweens::Fade(*picture, 1, 0.7f);
        }
    }
    Read(0);
}

void PopUpInfo::Read(int i) {
    CustomTags* reader = textInfo.get();
    if (!reader || !actualData) return;
    const int count = static_cast<int>(actualData->infoDisplay.size());
    // With 3 lines, 0 to 2 are read; -1 or 3 ends the text instead, so a bad jump does not leave
    // the window waiting on a line that is not there.
    if (i < 0 || i >= count) {
        Log::Warning(actualData->file + ": line " + std::to_string(i) + " does not exist; the pop-up closes");
        CustomTags::EndTheText();
        return;
    }
    if (Text* label = reader->texComponent.get()) {
        label->SetText("");
        label->ForceMeshUpdate();
    }
    reader->SetSource({actualData->file, i, count, 0});
    // The earlier reveal is stopped first, or two routines would write into the one label.
    StopCoroutine(reading_);
    reading_ = StartCoroutine(reader->Read(CustomTags::TextArray(actualData->infoDisplay[static_cast<size_t>(i)])));
}

void PopUpInfo::ChangeImage(int i) {
    if (!actualData) return;
    if (i < 0 || i >= static_cast<int>(actualData->imageInfo.size())) {
        Log::Warning(actualData->file + ": \"cImage=" + std::to_string(i) + "\" names no picture; the tag is ignored");
        return;
    }
    if (Image* picture = imageDisplayInfo.get()) picture->sprite = actualData->imageInfo[static_cast<size_t>(i)];
}

void PopUpInfo::EndText() {
    CustomTags::nextText.Remove(this, &PopUpInfo::Read);
    CustomTags::endText.Remove(this, &PopUpInfo::EndText);
    open_ = false;
    Log::Info("PopUp out");
    SetMusic(0.7f);
    if (Button* b = nextButton.get()) b->interactable = false;
    PlaySound();
    // Copied so that the callback needs only the panel, not this object, which may be gone when
    // the fade ends.
    Ref<GameObject> gameplay = GamePlayPanel;
    if (Image* picture = imageDisplayInfo.get()) {
        UiTweens::Fade(*picture, 0, 0.7f)->OnComplete([gameplay] {
            if (GameObject* panel = gameplay.get()) panel->SetActive(true);
        });
    } else if (GameObject* panel = gameplay.get()) {
        panel->SetActive(true);
    }
    Ref<GameObject> popUp = popUpPanel;
    if (Transform* window = popUpWindow.get()) {
        // The panel is hidden only after the slide, or the window would vanish before moving out.
        Tweens::MoveLocalX(*window, 520, 0.7f)->SetRelative().OnComplete([popUp] {
            if (GameObject* panel = popUp.get()) panel->SetActive(false);
        });
    } else if (GameObject* panel = popUp.get()) {
        panel->SetActive(false);
    }
    if (CustomTags* reader = textInfo.get()) {
        if (Text* label = reader->texComponent.get()) label->SetText("");
    }
}

void PopUpInfo::Update() {
    if (!open_) return;
    // Held while open, whatever a hit's push gives back.
    Singleton::Instance().SetCanMove(false);
    Button* button = nextButton.get();
    // Time stopped (the pause menu over it): the keys are the menu's.
    if (Time::timeScale() == 0) return;
    const bool advance = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) ||
                         Input::GetPadButtonDown(PadButton::A);
    // The keys go through the button's own Click and respect its interactable flag, so they do
    // nothing while the window is still sliding in.
    if (advance && button && button->interactable) button->Click();
}

}  // namespace rezo
