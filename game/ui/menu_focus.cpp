#include "game/ui/menu_focus.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rezo {
namespace {

// Where a button stands among its panel's (they share the panel's space).
Vec2 Centre(const Button& b) {
    const Vec3 p = b.transform().position();
    return {p.x, p.y};
}

}  // namespace

std::vector<Ref<MenuFocus>> MenuFocus::open_;

void MenuFocus::OnEnable() {
    focusPending_ = true;
    UiSystem* ui = UiSystem::Find();
    returnTo_ = ui ? Ref<Button>(ui->selected()) : Ref<Button>();
    std::erase_if(open_, [this](const Ref<MenuFocus>& m) { return !m || m.get() == this; });
    open_.emplace_back(*this);
}

void MenuFocus::OnDisable() {
    std::erase_if(open_, [this](const Ref<MenuFocus>& m) { return !m || m.get() == this; });
    // Closed over another menu: the focus goes back where it was when this one opened.
    Button* back = returnTo_.get();
    returnTo_ = {};
    UiSystem* ui = UiSystem::Find();
    if (!ui || !back || !back->interactable || !back->isActiveAndEnabled()) return;
    Button* now = ui->selected();
    if (!now || now->transform().IsChildOf(transform())) ui->SetSelected(back);
}

bool MenuFocus::OnTop() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        const MenuFocus* m = it->get();
        if (m && m->isActiveAndEnabled()) return m == this;
    }
    return false;
}

void MenuFocus::Refocus() {
    Button* b = first.get();
    // A first button put away (a spent continue) leaves the focus to the first one shown;
    // one still waking with its panel is waited for.
    if (b && !b->gameObject().activeSelf()) {
        b = nullptr;
        for (Button* candidate : gameObject().GetComponentsInChildren<Button>()) {
            if (candidate->interactable && candidate->isActiveAndEnabled()) {
                b = candidate;
                break;
            }
        }
    }
    if (!b || !b->isActiveAndEnabled()) return;
    UiSystem::Get().SetSelected(b);
    focusPending_ = false;
}

void MenuFocus::Move(Vec2 direction) {
    std::vector<Button*> buttons;
    for (Button* b : gameObject().GetComponentsInChildren<Button>()) {
        if (b->interactable && b->isActiveAndEnabled()) buttons.push_back(b);
    }
    Button* current = UiSystem::Get().selected();
    if (std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        Refocus();
        return;
    }
    // The nearest button that way, sideways distance counting double.
    const Vec2 from = Centre(*current);
    Button* best = nullptr;
    float bestScore = 1e30f;
    for (Button* candidate : buttons) {
        if (candidate == current) continue;
        const Vec2 d = Centre(*candidate) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        const float score = along + std::fabs(d.x * direction.y - d.y * direction.x) * 2;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best) UiSystem::Get().SetSelected(best);
}

void MenuFocus::Update() {
    // A menu under another one open waits for it to close.
    if (!OnTop()) return;
    // The buttons wake with the panel: the focus goes on in the first frame they are all up.
    if (focusPending_) Refocus();
    if (Input::GetKeyDown(Key::Up)) Move({0, 1});
    if (Input::GetKeyDown(Key::Down)) Move({0, -1});
    if (Input::GetKeyDown(Key::Left)) Move({-1, 0});
    if (Input::GetKeyDown(Key::Right)) Move({1, 0});
    Button* c = cancel.get();
    if (!c || !c->isActiveAndEnabled()) return;
    if (Input::ControlDown("cancel") || (escapeCancels && Input::GetKeyDown(Key::Escape))) c->Click();
}

}  // namespace rezo
