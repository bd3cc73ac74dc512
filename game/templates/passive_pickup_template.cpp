/*
 * Builds the recipe for a pickup that offers one passive, and lists which passives may be offered.
 * The overload taking a name looks the passive up and hands it to the overload taking a reference,
 * whose lambda builds the object at each instantiation. That lambda keeps only the passive's
 * address, so colour and name are read at instantiation and the passive must outlive the template.
 */
#include "game/templates/passive_pickup_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/content/content_error.h"
#include "engine/math/vector_math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pasiva.h"
#include "game/player/passive_pickup.h"
#include "game/player/weapons_move.h"
#include "game/templates/weapon_pickup_template.h"

namespace rezo {
namespace {

constexpr float kTriggerRadius = 0.9f;
constexpr float kSpinSpeed = 120;  // degrees per second

}  // namespace

TemplateRef PassivePickupTemplate(const Pasiva& pasiva) {
    const Pasiva* offered = &pasiva;
    return std::make_shared<Template>("PassivePickup", [offered](GameObject& root) {
        // Alpha is forced to 1, so a passive stored with a lower alpha still gives ring, gem and
        // burst an opaque tint.
        const Color tint(offered->color.r, offered->color.g, offered->color.b, 1);
        root.SetLayer(LayerMask::NameToLayer("Item"));
        // Centred 0.8 above the root with radius 0.9, the trigger spans heights -0.1 to 1.7 and so
        // dips just under the root's origin.
        root.AddComponent<SphereCollider>(kTriggerRadius, Vec3(0, 0.8f, 0)).SetIsTrigger(true);
        root.AddComponent<AudioSource>().clip = SoundLibrary::Get("pickup");

        GameObject& ring = GameObject::CreateChild("Ring", root.transform());
        ring.transform().SetLocalPosition({0, 0.05f, 0});
        ring.transform().SetLocalRotation(AngleAxis(90, Dir3::right));
        ring.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Torus(0.5f, 0.06f, 28, 6)),
                                        MakeMaterial("Rezo/Particle", tint, "PassiveRing"))
            .castShadows = false;

        // A gem: two cones joined at their bases, turned on its point.
        GameObject& display = GameObject::CreateChild("Display", root.transform());
        display.transform().SetLocalPosition({0, 1.0f, 0});
        display.AddComponent<WeaponsMove>().speedR = kSpinSpeed;
        MeshBuilder gem;
        gem.Append(Primitives::Cone(0.28f, 0.35f, 6), TRS({0, 0, 0}, kIdentity, Vec3(1)));
        gem.Append(Primitives::Cone(0.28f, 0.35f, 6), TRS({0, 0, 0}, AngleAxis(180, Dir3::right), Vec3(1)));
        display.AddComponent<MeshRenderer>(gem.BuildShared("PassiveGem"),
                                           MakeMaterial("Rezo/Lit", tint, "PassiveGem" + offered->name));

        GameObject& effect = GameObject::CreateChild("PickEffect", root.transform());
        effect.transform().SetLocalPosition({0, 0.6f, 0});
        ParticleSystem& pick = AddPickEffect(effect, tint);

        // Comes last because it links to the display and the burst made above.
        auto& pickup = root.AddComponent<PassivePickup>();
        pickup.pasiva = offered;
        pickup.display = display;
        pickup.pickEffect = pick;
    });
}

TemplateRef PassivePickupTemplate(const std::string& pasivaName) {
    const Pasiva* pasiva = PasivaLibrary().Find(pasivaName);
    // Checked while the template is made, so a wrong name fails here and not at instantiation, and
    // the dereference below never meets null.
    if (!pasiva) throw ContentError(DataPath("passives"), pasivaName, "the pickup offers a passive that does not exist");
    return PassivePickupTemplate(*pasiva);
}

// Keeps the library's order; the result is empty when no passive passes the test.
std::vector<const Pasiva*> OfferedPasivas() {
    std::vector<const Pasiva*> out;
    for (const Pasiva* p : PasivaLibrary().All()) {
        if (HoldsPasiva(p)) out.push_back(p);
    }
    return out;
}

}  // namespace rezo
