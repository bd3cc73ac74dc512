#pragma once
// EventManager: the scene's event hub. Its static events carry requests between objects that do
// not know each other: a dialogue to start, a pop-up to open and fill, a pop-up image, and the
// HUD's gun icon. Four of them lose their handlers at each level load; the gun icon keeps its.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace rezo {

class Scene;
struct NPCData;
struct PopUpData;

class EventManager : public Behaviour {
public:
    using SingleAction = Event<>;
    template <class T>
    using ActionP = Event<T>;

    static Ref<EventManager> instance;

    static SingleAction initPopUp;
    static ActionP<int> changePopUpImage;
    static ActionP<NPCData*> initText;
    static ActionP<const PopUpData*> changePopUpData;
    static ActionP<SpriteRef> changeUISprite;

    void ExInitPopUp();
    void ExChangePopUpImage(int i);
    void ExInitText(NPCData* data);
    void ExChangePopUpData(const PopUpData* data);
    void ExChangeUISprite(SpriteRef sprite);

protected:
    void Awake() override;

private:
    void OnLevelLoaded(Scene& scene);
};

}  // namespace rezo
