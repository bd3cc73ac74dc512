/*
 * Each LateUpdate casts rays from its own transform to several heights of the target, collects the
 * renderers in the way and compares them with those already faded. Renderers that dropped out get
 * their stored material back; new ones have theirs stored and a transparent copy put in its place.
 * An entry of the faded list holds the original material, so it must not be dropped before Restore
 * has run.
 */
#include "game/player/occluder_fade.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <algorithm>

namespace rezo {
namespace {

// Points of the player that must stay in sight: near the feet, the chest and the head, from
// its origin in the middle of the body.
constexpr float kSightHeights[] = {-0.7f, 0.1f, 0.8f};

}  // namespace

// Copies are keyed by the original's address, so renderers sharing a material also share its copy,
// which takes over the colour with a lowered alpha.
MaterialRef OccluderFade::SeeThrough(const MaterialRef& original) {
    auto it = copies.find(original.get());
    if (it != copies.end()) return it->second;
    Color c = original->color();
    c.a = kFadedAlpha;
    MaterialRef copy = MakeMaterial("Rezo/Transparent", c, original->name + "SeeThrough");
    copies.emplace(original.get(), copy);
    return copy;
}

void OccluderFade::Restore(Faded& f) {
    if (MeshRenderer* r = f.renderer.get()) r->SetSharedMaterial(f.original);
}

void OccluderFade::LateUpdate() {
    const Transform* player = target.get();
    std::vector<MeshRenderer*> blocking;
    if (player && player->gameObject().activeInHierarchy()) {
        const Vec3 eye = transform().position();
        for (float h : kSightHeights) {
            const Vec3 point = player->position() + Vec3(0, h, 0);
            const Vec3 toward = point - eye;
            const float length = glm::length(toward);
            if (length < 1e-3f) continue;
            // The ray ends 0.3 short of the point, so surfaces right at the player do not count:
            // from 10 units away it covers 9.7.
            for (const RaycastHit& hit : Physics::RaycastAll(eye, toward / length, length - 0.3f, occluders)) {
                if (!hit.collider || hit.collider->isTrigger()) continue;
                for (MeshRenderer* r : hit.collider->gameObject().GetComponentsInChildren<MeshRenderer>()) {
                    // Only renderers with a single material qualify, because one material is what
                    // gets stored and put back.
                    if (r->sharedMaterials().size() == 1 && r->sharedMaterial()) blocking.push_back(r);
                }
            }
        }
    }
    // Solid again what no longer stands in the way.
    for (Faded& f : faded) {
        if (std::find(blocking.begin(), blocking.end(), f.renderer.get()) == blocking.end()) Restore(f);
    }
    // Has to follow the loop above, since erasing drops the stored original. Entries whose
    // renderer is gone are removed too.
    std::erase_if(faded, [&](const Faded& f) {
        return !f.renderer || std::find(blocking.begin(), blocking.end(), f.renderer.get()) == blocking.end();
    });
    for (MeshRenderer* r : blocking) {
        // Also catches repeats within blocking: a wall hit by all three rays is listed three
        // times, and a second entry would store the see-through copy as the original.
        const bool known = std::any_of(faded.begin(), faded.end(), [&](const Faded& f) { return f.renderer.get() == r; });
        if (known) continue;
        faded.push_back({Ref<MeshRenderer>(r), r->sharedMaterial()});
        r->SetSharedMaterial(SeeThrough(r->sharedMaterial()));
    }
}

// No LateUpdate follows while disabled, so whatever is still faded is made solid here.
void OccluderFade::OnDisable() {
    for (Faded& f : faded) Restore(f);
    faded.clear();
}

}  // namespace rezo
