#pragma once
// PopUpInfo: the window that explains something during play with a picture and tagged text. It
// slides in when asked (holding the player), shows its data's first picture and reads its lines
// ("cImage=" changes the picture as the reveal reaches it); at the end of the text the picture
// fades, the window slides out and the gameplay panel comes back. Enter, Space and the pad's A
// advance it as its button does.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace rezo {

class AudioController;
class CustomTags;
class GameObject;
struct PopUpData;

class PopUpInfo : public Behaviour {
public:
    Ref<AudioController> audioController;
    // --- set by the template ---
    Ref<AudioSource> source;
    AudioClipRef inOut;
    Ref<GameObject> popUpPanel;
    Ref<GameObject> GamePlayPanel;
    Ref<Transform> popUpWindow;
    Ref<Image> imageDisplayInfo;
    Ref<CustomTags> textInfo;
    const PopUpData* actualData = nullptr;  // content, alive for the whole process
    Ref<Button> nextButton;

    void ChangeData(const PopUpData* data);
    void PopUpIn();
    void DisplayInfo(const PopUpData* data);
    void Read(int i);
    void ChangeImage(int i);
    void EndText();

    bool isOpen() const { return open_; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetMusic(float volume);
    void PlaySound();
    bool open_ = false;
    RoutineHandle reading_;
};

}  // namespace rezo
