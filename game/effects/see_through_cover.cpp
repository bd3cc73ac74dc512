/*
 * Fades a body's opaque meshes while they block the line from the main camera to a target. Start
 * pairs each such renderer with its own materials and see-through copies of them. LateUpdate tests
 * the view, moves one alpha shared by all the meshes and writes it to the copies, while ShowFaded
 * swaps between the two sets.
 */
#include "game/effects/see_through_cover.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace rezo {

// Clips the segment against the box one axis at a time, keeping the stretch, as fractions of its
// length, that lies inside every slab so far. Going from x = 0 to x = 10, a box spanning 4 to 6
// leaves 0.4 to 0.6; if y then allows only 0.7 to 0.9, nothing is left and the segment misses.
bool SeeThroughCover::SegmentHitsBox(const Vec3& from, const Vec3& to, const Bounds& box) {
    const Vec3 lo = box.min(), hi = box.max(), d = to - from;
    float enter = 0, exit = 1;
    for (int i = 0; i < 3; ++i) {
        // The segment hardly moves along this axis, so dividing by d[i] would blow up; it is
        // either within the slab throughout or misses the box.
        if (std::abs(d[i]) < 1e-6f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - from[i]) / d[i], t1 = (hi[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

void SeeThroughCover::Start() {
    // Every solid mesh of the body, the armour that is still hidden included; glows and other
    // blended looks keep their own. The faded copies are the same materials drawn with alpha.
    std::map<const Material*, MaterialRef> copies;
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const std::vector<MaterialRef>& slots = r->sharedMaterials();
        if (slots.empty() || std::any_of(slots.begin(), slots.end(), [](const MaterialRef& m) {
                return !m || m->shader().blend() != BlendMode::Opaque;
            })) {
            continue;
        }
        Look look;
        look.renderer = *r;
        look.solid = slots;
        for (const MaterialRef& m : slots) {
            // Slots with the same material share one copy, so LateUpdate writes the alpha once per
            // distinct material.
            MaterialRef& copy = copies[m.get()];
            if (!copy) {
                copy = std::make_shared<Material>(*m);
                copy->name += "SeeThrough";
                copy->SetShader("Rezo/Transparent");
                fadedCopies_.push_back(copy);
            }
            look.faded.push_back(copy);
        }
        looks_.push_back(std::move(look));
    }
}

bool SeeThroughCover::Covers(const Vec3& eye, const Vec3& origin) const {
    for (const Look& look : looks_) {
        const MeshRenderer* r = look.renderer.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        Bounds box = r->bounds();
        box.extents += Vec3(margin);
        for (float h : sightHeights) {
            if (SegmentHitsBox(eye, origin + Vec3(0, h, 0), box)) return true;
        }
    }
    return false;
}

void SeeThroughCover::LateUpdate() {
    if (!target.get()) {
        if (GameObject* player = GameObject::Find("Player")) target = player->transform();
    }
    const Camera* camera = Camera::main();
    const Transform* t = target.get();
    covering_ = camera && t && t->gameObject().activeInHierarchy() &&
                Covers(camera->transform().position(), t->position());
    alpha_ = Mathf::MoveTowards(alpha_, covering_ ? coveredAlpha : 1.0f, fadeSpeed * Time::deltaTime());
    // The copies stay on during the fade back until alpha is 1 again, so the return to solid does
    // not jump.
    ShowFaded(alpha_ < 1);
    if (!showingFaded_) return;
    for (const MaterialRef& m : fadedCopies_) {
        Color c = m->color();
        c.a = alpha_;
        m->SetColor(c);
    }
}

void SeeThroughCover::OnDisable() {
    // LateUpdate no longer runs once disabled, so a half-done fade would otherwise stay on the
    // meshes.
    ShowFaded(false);
    alpha_ = 1;
}

void SeeThroughCover::ShowFaded(bool faded) {
    if (faded == showingFaded_) return;
    showingFaded_ = faded;
    for (Look& look : looks_) {
        MeshRenderer* r = look.renderer.get();
        if (!r) continue;
        if (faded) {
            r->SetMaterials(look.faded);
        } else {
            r->SetSharedMaterials(look.solid);
        }
    }
}

}  // namespace rezo
