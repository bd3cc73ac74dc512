/*
 * Pointer events on the panel become either a swipe, which shows or hides it, or a tap, which asks
 * the Minimap to open. A press sets both touch points, drags move only the last one, and the
 * release compares their heights. The resulting `minimapIsVisible` is what Minimap checks before
 * it opens.
 */
#include "game/dungeon/minimap_events.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"

#include "game/dungeon/minimap.h"

#include <cstdio>
#include <string>

namespace rezo {
namespace {

// A screen position as the log writes it: "(812.0, 640.0)".
std::string Position(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

void MinimapEvents::OnPointerDown(const PointerEventData& data) {
    firstTouch = data.position;
    // A press that never drags ends where it began: a tap, not a swipe.
    lastTouch = data.position;
}

void MinimapEvents::OnDrag(const PointerEventData& data) {
    lastTouch = data.position;
    Log::Info([&] { return "MINIMAP DRAG" + Position(data.position); });
}

void MinimapEvents::OnPointerUp(const PointerEventData& data) {
    Animator* anim = minimapAnim.get();
    // Screen y grows upwards: a press at y 640 last dragged to 700 hides the panel. Equal heights,
    // as after a tap or a level drag, change nothing.
    if (firstTouch.y < lastTouch.y) {
        Log::Info([&] { return "MINIMAP UP" + Position(data.position); });
        if (anim) anim->SetTrigger("MinimapUp");
        minimapIsVisible = false;
    } else if (firstTouch.y > lastTouch.y) {
        Log::Info([&] { return "MINIMAP DOWN" + Position(data.position); });
        if (anim) anim->SetTrigger("MinimapDown");
        minimapIsVisible = true;
    }
}

void MinimapEvents::OnPointerClick(const PointerEventData& data) {
    if (data.dragging) return;
    if (Minimap* map = minimapScript.get()) map->PlayerOpensMap();
}

}  // namespace rezo
