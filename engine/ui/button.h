#pragma once
// Button: an interface element that calls its click listeners when pressed and released over
// it (or submitted from a controller or the keyboard while selected). Its target graphic is
// tinted by its visual state (normal, highlighted, pressed, selected - shown unless the mouse or a
// finger was the last device used -, disabled), fading over
// `fadeDuration` of unscaled time, so it answers while the game is paused. A button bound to a
// named control ("dash") also presses that control when touched, and shows the press when
// the control comes from a key or a pad.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

#include <string>

namespace rezo {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on the button's object when not set
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color selectedColor{1, 0.95f, 0.6f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float fadeDuration = 0.1f;
    std::string control;
    Event<> onClick;

    State state() const;
    // Clicks as a pointer would, if interactable.
    void Click();
    bool selected() const { return selected_; }
    void SetSelected(bool value) { selected_ = value; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Update() override;

private:
    Graphic* Target() const;
    Color StateColor(State s) const;
    int pressedBy_ = 0;  // pointers holding it down
    bool hovered_ = false;
    bool selected_ = false;
    float controlFlash_ = 0;
    Color shown_{1, 1, 1, 1}, from_{1, 1, 1, 1}, to_{1, 1, 1, 1};
    float fade_ = 1;
    bool shownInit_ = false;
};

}  // namespace rezo
