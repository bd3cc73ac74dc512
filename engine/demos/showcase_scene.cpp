/*
 * Builds one demo scene that shows off the engine: a batched room, a gallery of primitives, an
 * animated runner and robots, particle effects, lights, in-world screens and sound.
 * BuildShowcaseScene is the entry point; it makes the materials first, then hands them to helpers
 * that assemble objects and wire small behaviours to the components they drive. After that the
 * behaviours run on their own timers, reaching other objects through Ref handles that they test
 * before use. Bullets, the impact effect and afterimages are made up front and reused while the
 * scene runs. Textures and most meshes are computed in code, while sounds and animator controllers
 * are fetched by name.
 */
#include "engine/demos/showcase_scene.h"

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector_math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/static_batching.h"
#include "engine/render/trail_renderer.h"

#include <cmath>

namespace rezo {
namespace {

// Takes the mesh by value and moves it in, so a temporary is not copied. The shared pointer lets
// several renderers hold the same geometry, as the walls, pillars and bullets do.
MeshRef Shared(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// The offset is in the parent's local space, so the parent's scale and rotation apply to it: under
// the runner's 1.35 scale, a child at height 0.9 ends up 1.215 above the root.
GameObject& Child(const std::string& name, Transform& parent, const Vec3& at = Vec3(0)) {
    GameObject& o = GameObject::CreateChild(name, parent);
    o.transform().SetLocalPosition(at);
    return o;
}

// Returns the renderer rather than the object, so a caller can set shadow flags at once and still
// reach the object through gameObject() or transform().
MeshRenderer& Prop(Scene& scene, const std::string& name, MeshRef mesh, MaterialRef material, const Vec3& at,
                   const Vec3& scale = Vec3(1)) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// --- procedural images --------------------------------------------------------------------

float Hash2(float x, float y) {
    // Large factors make neighbouring inputs land far apart on the sine, and the fraction of the
    // result looks random. Equal inputs give equal values, so the textures come out the same on
    // each run.
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    // Subtracting the floor, unlike fmod, also brings negative values into the range from 0 to 1:
    // -0.3 becomes 0.7.
    return h - std::floor(h);
}

// The colour is worked out per texel from its position alone: a slab number picks the base shade,
// fine noise roughens it and closeness to a slab edge darkens it.
TextureRef FloorTexture() {
    // Worn stone slabs with dark grout, four to a tile.
    return Texture::Generate(
        128, 128,
        [](float u, float v) {
            // Doubling the coordinates makes two slabs each way. The whole part names the slab and
            // the fraction is the place within it.
            const float cu = u * 2, cv = v * 2;
            const float fu = cu - std::floor(cu), fv = cv - std::floor(cv);
            // Distance to the nearest slab edge, 0 at the edge and 0.5 in the middle. At fu = 0.98
            // it is at most 0.02, under the 0.03 limit below, so that texel is grout.
            const float grout = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
            // Hashing the whole parts gives one value for the entire slab, so its tone is even;
            // hashing u and v directly, as the speck does, varies from texel to texel.
            const float slab = Hash2(std::floor(cu), std::floor(cv));
            const float speck = Hash2(u * 90, v * 90) * 0.08f;
            // Stone lies between 0.52 and 0.78, and grout is 0.3 darker, between 0.22 and 0.48, so
            // the two ranges do not overlap.
            const float shade = 0.52f + slab * 0.18f + speck - (grout < 0.03f ? 0.3f : 0.0f);
            // Red and green are scaled down a little and blue is not, which gives the grey a cool
            // tint.
            return Color(shade * 0.78f, shade * 0.82f, shade, 1);
        },
        "Floor");
}

// One function draws the four faces: the texel's quarter chooses the expression, then the same
// local coordinates serve for eyes and mouth in each quarter.
TextureRef FaceSheet() {
    // Four faces in a 2 x 2 sheet: calm, hurt, scary, dead; a material offset picks one.
    return Texture::Generate(
        128, 128,
        [](float u, float v) {
            // The u half adds 1 and the v half adds 2, so u = 0.7, v = 0.2 is cell 1.
            // DemoFaceSheet lists its offsets in this same order.
            const int cell = (u >= 0.5f ? 1 : 0) + (v >= 0.5f ? 2 : 0);
            // Maps the quarter to -0.5 to 0.5 with the face centred on 0: u = 0.75 leaves 0.25,
            // doubles to 0.5 and becomes 0.
            const float x = std::fmod(u, 0.5f) * 2 - 0.5f, y = std::fmod(v, 0.5f) * 2 - 0.5f;
            const Color glow = cell == 0   ? Color(0.2f, 1, 0.6f)
                               : cell == 1 ? Color(1, 0.8f, 0.2f)
                               : cell == 2 ? Color(1, 0.15f, 0.2f)
                                           : Color(0.4f, 0.4f, 0.5f);
            const Color dark{0.02f, 0.04f, 0.05f, 1};
            // Tests whether the texel lies in the eye centred at ex. Cell 3 draws a diagonal
            // cross, cell 2 a disc cut by a slanted line that drops towards the nose, cell 1 a
            // disc squashed to about 0.04 half height, and cell 0 a round disc of radius 0.1.
            auto eye = [&](float ex) {
                const float dx = x - ex, dy = y - 0.12f;
                if (cell == 3) return std::abs(std::abs(dx) - std::abs(dy)) < 0.025f && std::abs(dx) < 0.08f;
                // The slope is mirrored by the sign of ex, so both eyes are cut lower on their
                // inner side; one sign for both would tilt them the same way.
                if (cell == 2) return dx * dx + dy * dy < 0.012f && dy < (ex < 0 ? -dx : dx) * 0.8f + 0.03f;
                return dx * dx + dy * dy * (cell == 1 ? 6.0f : 1.0f) < 0.01f;
            };
            bool lit = eye(-0.18f) || eye(0.18f);
            const float my = -0.18f;
            // The two minus signs cancel, so the mouth's centre line is -0.16 + 0.4x²: -0.16 in
            // the middle and -0.144 at x = 0.2. The raised ends make the smile.
            if (cell == 0)
                lit =
                    lit || (std::abs(y - (my - 0.4f * x * x * -1.0f + 0.02f)) < 0.025f && std::abs(x) < 0.2f);
            if (cell == 1) lit = lit || (std::abs(y - my) < 0.03f && std::abs(x) < 0.12f);
            if (cell == 2)
                lit = lit || (std::abs(y - my - 0.04f * std::sin(x * 60)) < 0.03f && std::abs(x) < 0.25f);
            if (cell == 3) lit = lit || (std::abs(y - my) < 0.015f && std::abs(x) < 0.2f);
            // Dims the picture in horizontal bands between 0.7 and 1. About 64 waves fall across
            // 128 rows, so bright and dim rows nearly alternate.
            const float scan = 0.85f + 0.15f * std::sin(v * 400);
            const Color c = lit ? glow : dark;
            return Color(c.r * scan, c.g * scan, c.b * scan, 1);
        },
        "FaceSheet");
}

// Draws two rings, six spokes and a band of ticks as alpha on plain white, which leaves the colour
// to the sprite that uses it.
TextureRef RuneTexture() {
    return Texture::Generate(
        128, 128,
        [](float u, float v) {
            // Centres the coordinates so that radius 1 touches the edges of the tile; the corners
            // lie beyond it and get alpha 0 at the end.
            const float x = u * 2 - 1, y = v * 2 - 1;
            const float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
            float ink = 0;
            if (std::abs(r - 0.9f) < 0.04f || std::abs(r - 0.7f) < 0.025f) ink = 1;
            // sin(3a) crosses zero every 60 degrees, which gives six spokes between radius 0.3 and
            // 0.7. Since the test is on the angle, the spokes widen outwards.
            if (r < 0.7f && r > 0.3f && std::abs(std::sin(a * 3)) < 0.06f) ink = 1;
            // 0.5236 is 30 degrees in radians, so twelve ticks sit between the rings. Adding 7
            // keeps the operand positive, as atan2 goes down to -3.14 and fmod would return
            // negative remainders that pass the test everywhere.
            if (r > 0.72f && r < 0.88f && std::fmod(a + 7.0f, 0.5236f) < 0.06f) ink = 1;
            return Color(1, 1, 1, ink * (r < 1 ? 1.0f : 0.0f));
        },
        "Rune");
}

// --- behaviours of the show ------------------------------------------------------------------

// Turns its object about an axis at a rate in degrees per second.
class Spin : public Behaviour {
public:
    // Read in the object's own frame, because Rotate defaults to Space::Self. An object that has
    // been tilted therefore turns about its tilted axis.
    Vec3 axis{0, 1, 0};
    float degreesPerSecond = 45;

protected:
    void Update() override { transform().Rotate(axis, degreesPerSecond * Time::deltaTime()); }
};

// Flies straight, bursts into sparks where it lands, and goes back to its pool.
class DemoBullet : public Behaviour {
public:
    // Together with range this gives the flight time: 11 units at 14 per second is about 0.79
    // seconds.
    float speed = 14;
    float range = 11;
    // One effect shared by the whole pool, so a bullet moves it to its own end point before
    // playing it.
    Ref<ParticleSystem> impact;
    float travelled = 0;

protected:
    // Runs on each reactivation and not just the first, so a reused bullet starts with its full
    // range. Clearing the trail keeps it from drawing a streak from where the bullet last stopped
    // to the muzzle.
    void OnEnable() override {
        travelled = 0;
        if (auto* t = GetComponent<TrailRenderer>()) t->Clear();
    }
    void Update() override {
        const float step = speed * Time::deltaTime();
        // Moves along the bullet's own z, which Fire has lined up with the muzzle's forward.
        transform().Translate(Vec3(0, 0, step));
        travelled += step;
        // The flight ends by distance alone, with no collision test. The bullet may pass the range
        // by up to one frame's step, and the sparks appear at that point.
        if (travelled < range) return;
        if (ParticleSystem* p = impact.get()) {
            p->transform().SetPosition(transform().position());
            p->Play();
        }
        // Being inactive is what marks a bullet as free: Fire takes one only when activeSelf() is
        // false. This comes last, after the position has been read for the sparks.
        gameObject().SetActive(false);
    }
};

// Runs in circles with the character controller's "speed", aims and fires from a pool of
// bullets with trails, dashes now and then, and leaves baked afterimages of its pose.
class DemoRunner : public Behaviour {
public:
    Vec3 centre{0, 0, 0};
    float radius = 3.2f;
    float angularSpeed = 50;  // degrees per second
    std::vector<Ref<GameObject>> bullets;
    Ref<Transform> muzzle;
    Ref<ParticleSystem> flash;
    std::vector<Ref<MeshRenderer>> ghosts;
    float angle = 200;
    // The first dash comes after 1.5 seconds and later ones every 3.1. A shot or ghost timer at or
    // below zero means ready.
    float shotTimer = 0, ghostTimer = 0, dashTimer = 1.5f;
    // These counters just keep growing; they become pool slots through the remainder by the pool
    // size when used.
    size_t nextBullet = 0, nextGhost = 0;

    // Public because BuildShowcaseScene registers it by member pointer as the handler of the
    // "Footstep" animation event.
    void Footstep() { ++steps; }
    int steps = 0;

protected:
    void Update() override {
        const float dt = Time::deltaTime();
        angle += angularSpeed * dt;
        const float a = angle * Mathf::Deg2Rad;
        // Angle 0 is on the +z side of the circle and 90 degrees on the +x side, since sine feeds
        // x and cosine feeds z.
        const Vec3 p = centre + Vec3(std::sin(a), 0, std::cos(a)) * radius;
        // Moving clockwise seen from above: facing along the tangent.
        transform().SetPosition(p);
        // The direction is the derivative of the position by angle. At angle 0 the runner stands
        // at +z and faces +x, which is where the growing angle takes it next.
        transform().SetRotation(LookRotation(Vec3(std::cos(a), 0, -std::sin(a))));
        Animator* anim = GetComponent<Animator>();
        // Without an Animator the runner still circles, but shooting, dashing and the fading of
        // afterimages below are skipped.
        if (!anim) return;
        anim->SetFloat("speed", 1);
        // Shoots for the first 2.6 seconds of each 4 second cycle and rests for 1.4.
        const bool shooting = std::fmod(Time::time(), 4.0f) < 2.6f;
        // Layer 1 carries the aiming pose. Stepping its weight at 6 per second blends it in or out
        // in about a sixth of a second, where setting it outright would snap the arms.
        anim->SetLayerWeight(1, Mathf::MoveTowards(anim->GetLayerWeight(1), shooting ? 1.0f : 0.0f, dt * 6));
        // Keeps falling while not shooting, so the first shot of a new spell goes out at once.
        shotTimer -= dt;
        if (shooting && shotTimer <= 0 && muzzle) {
            // Set afresh rather than added to, so a long frame yields one shot and not a volley to
            // catch up.
            shotTimer = 0.18f;
            Fire();
        }
        dashTimer -= dt;
        if (dashTimer <= 0) {
            dashTimer = 3.1f;
            anim->SetTrigger("dash");
            // Zeroing the timer makes the first afterimage bake in this same frame, as the
            // subtraction below brings it to zero or less.
            ghostTimer = 0;
            burst = 0.45f;
        }
        burst -= dt;
        ghostTimer -= dt;
        // A 0.45 second burst with 0.09 between images allows up to five per dash. The pool built
        // below holds four, so a fifth takes over the oldest.
        if (burst > 0 && ghostTimer <= 0) {
            ghostTimer = 0.09f;
            Bake();
        }
        // Fades the afterimages by 2.2 per second: the 1.5 set by Bake reaches zero in about 0.68
        // seconds, where max holds it. Baking comes earlier in Update, so a new image already
        // loses one step in its first frame.
        for (auto& g : ghosts) {
            if (MeshRenderer* r = g.get()) {
                const float f = r->material()->GetFloat("_FresnelPower");
                r->material()->SetFloat("_FresnelPower", std::max(0.0f, f - dt * 2.2f));
            }
        }
    }

private:
    void Fire() {
        // An empty pool has to leave here, since the remainder by its size below would divide by
        // zero.
        if (bullets.empty()) return;
        GameObject* b = bullets[nextBullet++ % bullets.size()].get();
        // If the bullet in turn is still flying, the shot is dropped, but the counter has moved on
        // and the next shot tries the next slot. With twelve bullets at 0.18 seconds a slot comes
        // round after 2.16 seconds, well past the 0.79 second flight.
        if (!b || b->activeSelf()) return;
        // Bullets leave sideways, outwards from the circle, as a strafing runner would fire.
        b->transform().SetPositionAndRotation(muzzle->position(), LookRotation(muzzle->forward()));
        // Activated after the pose is set, so that OnEnable clears the trail with the bullet
        // already at the muzzle.
        b->SetActive(true);
        if (ParticleSystem* f = flash.get()) f->Play();
        if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(SoundLibrary::Get("shot"), 0.5f);
    }
    // Freezes the runner's current skinned pose into a plain mesh and hands it to the next ghost
    // renderer, which stays behind at that spot while the runner moves on.
    void Bake() {
        if (ghosts.empty()) return;
        auto* skin = GetComponentInChildren<SkinnedMeshRenderer>();
        MeshRenderer* ghost = ghosts[nextGhost++ % ghosts.size()].get();
        if (!skin || !ghost) return;
        // A new mesh per bake, because the ghosts start out holding one common mesh and writing
        // into it would change them together.
        auto mesh = std::make_shared<Mesh>();
        skin->BakeMesh(*mesh, true);
        ghost->SetMesh(mesh);
        // Position and rotation are copied but scale is not: the ghost stays at scale 1 while the
        // runner's root has 1.35, so the size must come from the baked vertices.
        ghost->transform().SetPositionAndRotation(skin->transform().position(), skin->transform().rotation());
        // Full glow for the new image; Update lowers it from here until it has faded.
        ghost->material()->SetFloat("_FresnelPower", 1.5f);
    }
    // Seconds left in which a dash leaves afterimages; zero or below means none are due.
    float burst = 0;
};

// A hovering robot: slams on a timer (the slam's animation event kicks up dust and flashes its
// rim), its eye blinking in the hover clip.
class DemoRobot : public Behaviour {
public:
    float period = 3;
    // Time since the last slam, and also the stagger between robots: one that starts at 2 with a
    // period of 3 slams after the first second.
    float phase = 0;
    Ref<ParticleSystem> dust;
    Ref<MeshRenderer> body;
    float damageValue = 0;

    // Called by the "Slam" event in the clip rather than by Update, so dust and flash fall on the
    // frame where the blow lands and not where the trigger is set.
    void Slam(float strength) {
        if (ParticleSystem* d = dust.get()) d->Play();
        damageValue = strength;
    }

protected:
    void Update() override {
        phase += Time::deltaTime();
        if (phase >= period) {
            // Subtracting the period, and not resetting to zero, keeps the leftover so the rhythm
            // does not drift: 3.02 carries on from 0.02.
            phase -= period;
            if (auto* a = GetComponent<Animator>()) a->SetTrigger("Attack");
        }
        // The hurt flash steps down as the enemies' does, in the second material.
        if (damageValue > 0) damageValue -= 2.5f * Time::deltaTime();
        // The fade runs at 2.5 per second, so a strength of 1 is gone in 0.4 seconds. The last
        // step may go slightly below zero, which max hides when the value is written.
        MeshRenderer* b = body.get();
        // The size test matters for the dissolving robot, whose body is cut down to a single
        // material and so has no slot 1 to flash.
        if (b && b->sharedMaterials().size() > 1)
            b->GetMaterial(1)->SetFloat("_FresnelPower", std::max(damageValue, 0.0f));
    }
};

// Dissolves away and back, through one property block, as a dying enemy does.
class DemoDissolve : public Behaviour {
public:
    std::vector<Ref<Renderer>> renderers;
    float level = 0;

protected:
    void Update() override {
        // The wave goes from -0.1 to 1.15 and back in about 7.1 seconds. Overshooting 0 to 1 makes
        // the clamp below hold the ends, about 0.6 seconds whole and 0.9 seconds gone.
        level = Mathf::PingPong(Time::time() * 0.35f, 1.25f) - 0.1f;
        // One block is filled once and given to each renderer, so the parts dissolve in step and
        // the level is not written into the material they share.
        MaterialPropertyBlock block;
        block.SetFloat("_Level", Mathf::Clamp01(level));
        for (auto& r : renderers) {
            if (Renderer* rr = r.get()) rr->SetPropertyBlock(block);
        }
    }
};

// The portal's shimmer: "_Range" rises to 0.6 and falls to 0.1 and back.
class DemoPortal : public Behaviour {
public:
    Ref<MeshRenderer> surface;
    float range = 0.3f;
    // Direction of travel: 0 while the range rises, 1 while it falls.
    int aux = 0;

protected:
    void Update() override {
        if (aux == 0) {
            // At one unit per second the swing between 0.1 and 0.6 takes about half a second each
            // way. The turn comes on the first frame past the limit, and min and max bound the
            // overshoot of a long frame.
            range = std::min(1.0f, range + Time::deltaTime());
            if (range > 0.6f) aux = 1;
        } else {
            range = std::max(0.0f, range - Time::deltaTime());
            if (range < 0.1f) aux = 0;
        }
        if (MeshRenderer* s = surface.get()) s->material()->SetFloat("_Range", range);
    }
};

// Steps a face sheet through its four cells by "_MainTex" offsets.
class DemoFaceSheet : public Behaviour {
public:
    Ref<MeshRenderer> screen;
    float interval = 0.9f;

protected:
    void Update() override {
        MeshRenderer* s = screen.get();
        if (!s) return;
        // Lower-left corners in the order FaceSheet numbers its cells; swapping entries would
        // change which face follows which.
        static const Vec2 cells[4] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
        // Whole intervals since the start, wrapped to four: at 2.0 seconds, 2.0 / 0.9 is 2.22, so
        // cell 2 is shown. A full round takes 3.6 seconds.
        const int i = static_cast<int>(Time::time() / interval) % 4;
        // Slot 1 is the picture and slot 0 the frame, as set up where the screen is built. With
        // the texture scale of 0.5, moving the offset by 0.5 brings up the neighbouring cell.
        s->GetMaterial(1)->SetMainTextureOffset(cells[i]);
    }
};

// An electric arc between two coils, new zig-zags every frame.
class DemoArc : public Behaviour {
public:
    Vec3 from{0, 0, 0}, to{0, 0, 0};
    // State of a small linear congruential generator, carried over from frame to frame so that the
    // arc keeps changing shape.
    uint32_t seed = 1;

protected:
    void Update() override {
        auto* line = GetComponent<LineRenderer>();
        if (!line) return;
        const int n = 14;
        // Sized before the loop, which then fills the points by index.
        line->SetPositionCount(n);
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 makes the first point fall at t = 0 and the last at t = 1, so both
            // coils are reached.
            const float t = static_cast<float>(i) / (n - 1);
            // The multiplication overflows on purpose; unsigned arithmetic wraps at 32 bits, which
            // is part of the generator.
            seed = seed * 1664525u + 1013904223u;
            // Takes the 16 bits above the lowest eight, scales them to 0 to 1 and shifts them to
            // an offset between -0.25 and 0.25.
            const float jx = (static_cast<float>(seed >> 8 & 0xffff) / 65535.0f - 0.5f) * 0.5f;
            seed = seed * 1664525u + 1013904223u;
            const float jy = (static_cast<float>(seed >> 8 & 0xffff) / 65535.0f - 0.5f) * 0.5f;
            // Zero at both ends and 1 in the middle, so the jitter dies out at the coils and the
            // arc stays attached to them.
            const float edge = std::sin(t * Mathf::PI);
            // jx serves for both x and z, so a point is thrown sideways along one horizontal
            // diagonal, and jy moves it up or down.
            line->SetPosition(i, Lerp(from, to, t) + Vec3(jx, jy, jx) * edge);
        }
    }
};

// Sets off an explosion on a timer.
class DemoExplosions : public Behaviour {
public:
    float period = 2.6f;
    // Counts down to the next blast; starting at 0.4 brings the first one soon after the scene
    // begins, ahead of the regular period.
    float timer = 0.4f;

protected:
    void Update() override {
        timer -= Time::deltaTime();
        if (timer > 0) return;
        timer = period;
        // Expects the system on this same object, where Explosion puts the fire. The smoke and
        // debris children have playOnAwake off, so they depend on this call reaching them.
        if (auto* p = GetComponent<ParticleSystem>()) p->Play();
    }
};

// --- effects ---------------------------------------------------------------------------------

ParticleSystem& Effect(GameObject& o) { return o.AddComponent<ParticleSystem>(); }

// Sets up a one-shot spray for a system that code will trigger. The bullet impact uses it as it
// is; the explosion's debris uses it as a base and then overrides a few values.
void SparkBurst(ParticleSystem& p, const Color& c, int count) {
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.1f;
    // With no steady rate, particles come from the burst alone: count of them at time 0 of a play.
    p.rateOverTime = 0;
    p.bursts = {{0, count}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.1f;
    p.startLifetime = MinMax(0.2f, 0.45f);
    p.startSpeed = MinMax(2.5f, 6.0f);
    p.startSize = MinMax(0.08f, 0.2f);
    p.startColor = c;
    p.startColorAlt = Color(1, 1, 0.8f);
    p.gravityModifier = 0.6f;
    p.drag = 2;
    p.sizeOverLifeEnd = 0.2f;
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
}

// Layers three systems: fire on the given object itself, so that DemoExplosions finds it there,
// and smoke and debris on children.
void Explosion(GameObject& root) {
    ParticleSystem& fire = Effect(root);
    fire.loop = false;
    fire.playOnAwake = false;
    fire.duration = 0.2f;
    fire.rateOverTime = 0;
    fire.bursts = {{0, 60}};
    fire.shape = ParticleShape::Sphere;
    fire.shapeRadius = 0.3f;
    fire.startLifetime = MinMax(0.35f, 0.8f);
    fire.startSpeed = MinMax(1.5f, 5.0f);
    fire.startSize = MinMax(0.5f, 1.1f);
    fire.startColor = Color(1, 0.45f, 0.08f, 0.45f);
    fire.startColorAlt = Color(1, 0.75f, 0.3f, 0.55f);
    fire.drag = 3;
    fire.sizeOverLifeEnd = 1.8f;
    fire.colorOverLifeEnd = Color(0.6f, 0.1f, 0.05f, 0);
    GameObject& smokeObject = Child("Smoke", root.transform());
    ParticleSystem& smoke = Effect(smokeObject);
    smoke.SetSharedMaterial(MakeMaterial("Rezo/ParticleAlpha", Color(0.22f, 0.2f, 0.22f, 0.7f), "Smoke"));
    smoke.loop = false;
    smoke.playOnAwake = false;
    smoke.duration = 0.3f;
    smoke.rateOverTime = 0;
    // The smoke starts 0.05 seconds after the flash, which must stay inside its 0.3 second
    // duration.
    smoke.bursts = {{0.05f, 24}};
    smoke.shape = ParticleShape::Hemisphere;
    smoke.shapeRadius = 0.5f;
    smoke.startLifetime = MinMax(1.0f, 1.8f);
    smoke.startSpeed = MinMax(0.6f, 1.6f);
    smoke.startSize = MinMax(0.8f, 1.4f);
    // Negative gravity makes the smoke drift upwards.
    smoke.gravityModifier = -0.05f;
    smoke.drag = 1;
    smoke.sizeOverLifeEnd = 2.2f;
    smoke.colorOverLifeEnd = Color(1, 1, 1, 0);
    // Turning by -90 degrees about x points the emitter's z axis straight up. The other upward
    // emitters in this scene use the same rotation.
    smokeObject.transform().SetLocalRotation(Euler({-90, 0, 0}));
    GameObject& debrisObject = Child("Debris", root.transform());
    ParticleSystem& debris = Effect(debrisObject);
    SparkBurst(debris, Color(1, 0.7f, 0.3f), 40);
    // Must follow SparkBurst, which has just set slower speeds and half this gravity; these values
    // replace them so that debris flies further and drops faster.
    debris.startSpeed = MinMax(4, 9);
    debris.gravityModifier = 1.2f;
}

void Campfire(Scene& scene, const Vec3& at, const MaterialRef& stone) {
    GameObject& root = scene.CreateGameObject("Campfire");
    root.transform().SetPosition(at);
    for (int i = 0; i < 7; ++i) {
        // Spreads seven rocks evenly round a circle of radius 0.55, about 51 degrees apart.
        const float a = static_cast<float>(i) / 7 * Mathf::PI * 2;
        GameObject& rock = Child("Rock", root.transform(), {std::sin(a) * 0.55f, 0.1f, std::cos(a) * 0.55f});
        rock.transform().SetLocalScale({0.35f, 0.22f, 0.3f});
        rock.AddComponent<MeshRenderer>(Shared(Primitives::Sphere(0.5f, 10, 6)), stone);
    }
    GameObject& flames = Child("Flames", root.transform(), {0, 0.1f, 0});
    flames.transform().SetLocalRotation(Euler({-90, 0, 0}));
    ParticleSystem& f = Effect(flames);
    // At 55 a second and a mean life of 0.6 seconds, about 33 flame particles are alive at a time.
    f.rateOverTime = 55;
    f.shape = ParticleShape::Cone;
    f.shapeAngle = 12;
    f.shapeRadius = 0.25f;
    f.startLifetime = MinMax(0.4f, 0.8f);
    f.startSpeed = MinMax(0.8f, 1.8f);
    f.startSize = MinMax(0.35f, 0.6f);
    f.startColor = Color(1, 0.45f, 0.08f);
    f.startColorAlt = Color(1, 0.8f, 0.25f);
    f.sizeOverLifeEnd = 0.2f;
    f.colorOverLifeEnd = Color(0.8f, 0.15f, 0.05f, 0);
    GameObject& smokeObject = Child("Smoke", root.transform(), {0, 0.9f, 0});
    smokeObject.transform().SetLocalRotation(Euler({-90, 0, 0}));
    ParticleSystem& s = Effect(smokeObject);
    s.SetSharedMaterial(MakeMaterial("Rezo/ParticleAlpha", Color(0.3f, 0.3f, 0.32f, 0.35f), "Smoke"));
    s.rateOverTime = 8;
    s.shapeAngle = 8;
    s.startLifetime = MinMax(1.5f, 2.5f);
    s.startSpeed = MinMax(0.6f, 1.0f);
    s.startSize = MinMax(0.4f, 0.6f);
    s.sizeOverLifeEnd = 3;
    s.colorOverLifeEnd = Color(1, 1, 1, 0);
    GameObject& light = Child("FireLight", root.transform(), {0, 0.8f, 0});
    Light& l = light.AddComponent<Light>();
    l.type = LightType::Point;
    l.color = Color(1, 0.55f, 0.2f);
    l.intensity = 2.2f;
    l.range = 6;
}

void HealPad(Scene& scene, const Vec3& at, const MaterialRef& metal) {
    // The disc is 0.12 high and placed by its middle, so lifting it by half of that rests it on
    // the floor.
    Prop(scene, "HealPad", Shared(Primitives::Cylinder(0.9f, 0.12f, 28)), metal, at + Vec3(0, 0.06f, 0));
    auto glow = MakeMaterial("Rezo/Unlit", Color(0.3f, 1, 0.5f), "PadGlow");
    // Just above the disc's top at 0.12, so the glowing ring shows over the metal and is not
    // buried in it.
    Prop(scene, "HealRing", Shared(Primitives::Torus(0.8f, 0.05f, 32, 8)), glow, at + Vec3(0, 0.13f, 0));
    GameObject& fountain = scene.CreateGameObject("HealSparkles");
    fountain.transform().SetPosition(at + Vec3(0, 0.15f, 0));
    fountain.transform().SetRotation(Euler({-90, 0, 0}));
    ParticleSystem& p = Effect(fountain);
    p.rateOverTime = 24;
    p.shape = ParticleShape::Cone;
    p.shapeAngle = 3;
    p.shapeRadius = 0.7f;
    p.startLifetime = MinMax(0.8f, 1.4f);
    p.startSpeed = MinMax(0.8f, 1.6f);
    p.startSize = MinMax(0.1f, 0.22f);
    p.startColor = Color(0.3f, 1, 0.45f);
    p.startColorAlt = Color(0.8f, 1, 0.6f);
    p.colorOverLifeEnd = Color(1, 1, 1, 0);
    // The parent is turned so that its z points up, so 0.6 along z puts the light above the pad,
    // 0.75 over the floor, and not to one side.
    GameObject& light = Child("PadLight", fountain.transform(), {0, 0, 0.6f});
    Light& l = light.AddComponent<Light>();
    l.type = LightType::Point;
    l.color = Color(0.3f, 1, 0.5f);
    l.intensity = 1.2f;
    l.range = 4;
}

// --- characters ------------------------------------------------------------------------------

GameObject& BuildRunner(Scene& scene, const MaterialRef& suit, const MaterialRef& skin,
                        const MaterialRef& gunMat, const MaterialRef& visor) {
    GameObject& root = scene.CreateGameObject("Player");
    root.SetTag("Player");
    Transform& r = root.transform();
    // Set on the root, so it scales the joints, the gun and the muzzle together.
    r.SetLocalScale(Vec3(1.35f));
    // The joints form a tree, so turning the torso carries the head, arms and gun, while the legs
    // hang from the hips and are not affected.
    Transform& hips = Child("Hips", r, {0, 0.9f, 0}).transform();
    Transform& torso = Child("Torso", hips, {0, 0.1f, 0}).transform();
    Transform& head = Child("Head", torso, {0, 0.62f, 0}).transform();
    Transform& armL = Child("ArmL", torso, {-0.34f, 0.48f, 0}).transform();
    Transform& armR = Child("ArmR", torso, {0.34f, 0.48f, 0}).transform();
    Transform& legL = Child("LegL", hips, {-0.14f, 0, 0}).transform();
    Transform& legR = Child("LegR", hips, {0.14f, 0, 0}).transform();
    Transform& gun = Child("Gun", armR, {0, -0.52f, 0.1f}).transform();
    Transform& muzzle = Child("Muzzle", gun, {0, -0.05f, 0.45f}).transform();

    auto& skinned = root.AddComponent<SkinnedMeshRenderer>();
    // The last argument of AddPart below is an index into this list: 0 suit, 1 skin, 2 gun, 3
    // visor. Changing the order recolours the parts.
    skinned.SetSharedMaterials({suit, skin, gunMat, visor});
    auto capsule = Shared(Primitives::Capsule(0.13f, 0.6f, 12));
    auto limb = Shared(Primitives::Capsule(0.09f, 0.55f, 10));
    skinned.AddPart(torso, Shared(Primitives::Capsule(0.26f, 0.8f, 16)),
                    glm::translate(Mat4(1), Vec3(0, 0.25f, 0)), 0);
    skinned.AddPart(head, Shared(Primitives::Sphere(0.22f, 16, 10)), Mat4(1), 1);
    skinned.AddPart(head, Shared(Primitives::Box({0.3f, 0.1f, 0.12f})),
                    glm::translate(Mat4(1), Vec3(0, 0.03f, 0.16f)), 3);
    // The matrix places the mesh relative to its joint. Shifting the limb down by 0.26 leaves the
    // joint near its top, so the arm swings from the shoulder and not about its middle.
    skinned.AddPart(armL, limb, glm::translate(Mat4(1), Vec3(0, -0.26f, 0)), 0);
    skinned.AddPart(armR, limb, glm::translate(Mat4(1), Vec3(0, -0.26f, 0)), 0);
    skinned.AddPart(legL, capsule, glm::translate(Mat4(1), Vec3(0, -0.42f, 0)), 0);
    skinned.AddPart(legR, capsule, glm::translate(Mat4(1), Vec3(0, -0.42f, 0)), 0);
    // The gun points along the arm's -y, which the aiming pose turns forward.
    skinned.AddPart(gun, Shared(Primitives::Box({0.12f, 0.16f, 0.55f})),
                    glm::translate(Mat4(1), Vec3(0, 0, 0.15f)) * glm::mat4_cast(Euler({90, 0, 0})) *
                        glm::mat4_cast(Euler({-90, 0, 0})),
                    2);
    // Turns the gun's z axis onto the arm's -y, along the limb, so the barrel follows wherever the
    // arm points.
    gun.SetLocalRotation(Euler({90, 0, 0}));
    // Replaces the offset given when the muzzle was created. The gun box reaches 0.15 + 0.275 =
    // 0.425 along z, so 0.5 lies just in front of it.
    muzzle.SetLocalPosition({0, 0, 0.5f});

    root.AddComponent<Animator>(AnimatorController::Get("showcase_character"));
    auto& runner = root.AddComponent<DemoRunner>();
    runner.muzzle = muzzle;
    root.AddComponent<AudioSource>();

    // A child of the muzzle, so the flash moves with the gun and needs no placing when Fire plays
    // it.
    GameObject& flash = Child("MuzzleFlash", muzzle);
    ParticleSystem& f = Effect(flash);
    f.loop = false;
    f.playOnAwake = false;
    f.duration = 0.05f;
    f.rateOverTime = 0;
    f.bursts = {{0, 8}};
    f.shapeAngle = 18;
    f.startLifetime = MinMax(0.05f, 0.12f);
    f.startSpeed = MinMax(2, 5);
    f.startSize = MinMax(0.25f, 0.45f);
    f.startColor = Color(1, 0.8f, 0.3f);
    f.sizeOverLifeEnd = 0.3f;
    runner.flash = f;
    return root;
}

GameObject& BuildRobot(Scene& scene, const std::string& name, const Vec3& at, const MaterialRef& shell,
                       const MaterialRef& flash, const MaterialRef& eyeMat, float phase) {
    GameObject& root = scene.CreateGameObject(name);
    root.SetTag("Enemy");
    root.transform().SetPosition(at);
    root.transform().SetLocalScale(Vec3(1.15f));
    GameObject& body = Child("Body", root.transform(), {0, 1.1f, 0});
    // Merges five primitives into one mesh, so the body needs a single renderer. The eye stays a
    // separate object because it has its own material.
    MeshBuilder shape;
    shape.Append(Primitives::Sphere(0.55f, 20, 14));
    shape.Append(Primitives::Torus(0.58f, 0.08f, 28, 8), glm::scale(Mat4(1), Vec3(1, 1, 1)));
    shape.Append(Primitives::Cone(0.3f, 0.5f, 14),
                 glm::translate(Mat4(1), Vec3(0, -0.65f, 0)) * glm::mat4_cast(Euler({180, 0, 0})));
    // The antenna rod is 0.4 long about 0.65, so it ends at 0.85, where the ball at 0.87 covers
    // its tip.
    shape.Append(Primitives::Cylinder(0.04f, 0.4f, 6), glm::translate(Mat4(1), Vec3(0.25f, 0.65f, 0)));
    shape.Append(Primitives::Sphere(0.07f, 8, 6), glm::translate(Mat4(1), Vec3(0.25f, 0.87f, 0)));
    auto& bodyRenderer = body.AddComponent<MeshRenderer>(shape.BuildShared("Robot"), shell);
    // DemoRobot writes the flash to slot 1 by number, so the glow material has to stay second.
    bodyRenderer.SetSharedMaterials({shell, flash});
    GameObject& eye = Child("Eye", body.transform(), {0, 0.12f, 0.46f});
    eye.AddComponent<MeshRenderer>(Shared(Primitives::Box({0.42f, 0.12f, 0.12f})), eyeMat);
    GameObject& dust = Child("Dust", root.transform(), {0, 0.1f, 0});
    dust.transform().SetLocalRotation(Euler({-90, 0, 0}));
    ParticleSystem& d = Effect(dust);
    d.SetSharedMaterial(MakeMaterial("Rezo/ParticleAlpha", Color(0.55f, 0.5f, 0.45f, 0.55f), "Dust"));
    d.loop = false;
    d.playOnAwake = false;
    d.duration = 0.1f;
    d.rateOverTime = 0;
    d.bursts = {{0, 26}};
    d.shape = ParticleShape::Cone;
    // Nearly flat: the particles open 85 degrees away from straight up, so the dust spreads along
    // the floor.
    d.shapeAngle = 85;
    d.shapeRadius = 0.5f;
    d.startLifetime = MinMax(0.5f, 0.9f);
    d.startSpeed = MinMax(1.5f, 3.0f);
    d.startSize = MinMax(0.3f, 0.55f);
    d.drag = 3;
    d.sizeOverLifeEnd = 2;
    d.colorOverLifeEnd = Color(1, 1, 1, 0);
    auto& robot = root.AddComponent<DemoRobot>();
    robot.dust = d;
    robot.body = bodyRenderer;
    robot.phase = phase;
    root.AddComponent<Animator>(AnimatorController::Get("showcase_robot"));
    return root;
}

}  // namespace

void BuildShowcaseScene(Scene& scene) {
    // Outlives the call, so building the scene again does not register the handlers a second time.
    static bool eventsRegistered = false;
    if (!eventsRegistered) {
        AnimationEvents::Register("Footstep", &DemoRunner::Footstep);
        AnimationEvents::Register("Slam", &DemoRobot::Slam);
        eventsRegistered = true;
    }
    RenderSettings& rs = RenderSettings::Get();
    // rs refers to the shared settings, so this assignment resets them to their defaults and
    // values left by another scene do not carry over. It has to come before the fields below are
    // set.
    rs = RenderSettings();
    rs.ambientSky = Color(0.27f, 0.3f, 0.42f);
    rs.ambientGround = Color(0.13f, 0.1f, 0.11f);
    rs.fogColor = Color(0.05f, 0.055f, 0.08f);
    rs.fogStart = 22;
    rs.fogEnd = 60;

    // --- materials ---
    auto floorMat = MakeMaterial("Rezo/Lit", Color(0.6f, 0.6f, 0.68f), "Floor");
    floorMat->SetMainTexture(FloorTexture());
    // The floor is 24 by 16, so a tile covers about 3 by 2.9 units and a slab, at two per tile,
    // about 1.5.
    floorMat->SetMainTextureScale({8, 5.5f});
    floorMat->SetFloat("_Glossiness", 0.15f);
    auto wallMat = MakeMaterial("Rezo/Lit", Color(0.36f, 0.33f, 0.42f), "Wall");
    auto trimMat = MakeMaterial("Rezo/Lit", Color(0.16f, 0.15f, 0.2f), "Trim");
    auto neonCyan = MakeMaterial("Rezo/Unlit", Color(0.2f, 0.95f, 1.0f), "NeonCyan");
    auto neonPink = MakeMaterial("Rezo/Unlit", Color(1.0f, 0.25f, 0.7f), "NeonPink");
    auto metal = MakeMaterial("Rezo/Lit", Color(0.55f, 0.58f, 0.64f), "Metal");
    metal->SetFloat("_Glossiness", 0.9f);
    auto stone = MakeMaterial("Rezo/Lit", Color(0.42f, 0.4f, 0.38f), "Stone");
    auto suit = MakeMaterial("Rezo/Lit", Color(0.2f, 0.45f, 0.95f), "Suit");
    suit->SetFloat("_Glossiness", 0.5f);
    auto skinMat = MakeMaterial("Rezo/Lit", Color(0.95f, 0.75f, 0.6f), "Skin");
    auto gunMat = MakeMaterial("Rezo/Lit", Color(0.15f, 0.15f, 0.17f), "Gun");
    gunMat->SetFloat("_Glossiness", 1.0f);
    auto visor = MakeMaterial("Rezo/Unlit", Color(0.3f, 1.0f, 0.9f), "Visor");
    auto shell = MakeMaterial("Rezo/Lit", Color(0.85f, 0.32f, 0.18f), "RobotShell");
    shell->SetFloat("_Glossiness", 0.7f);
    auto flash = MakeMaterial("Rezo/RimGlow", Color::white, "HurtFlash");
    flash->SetColor("_RimColor", Color(1, 0.95f, 0.85f));
    auto eyeMat = MakeMaterial("Rezo/Unlit", Color(1, 0.2f, 0.15f), "RobotEye");
    auto dissolve = MakeMaterial("Rezo/Dissolve", Color(0.55f, 0.3f, 0.85f), "Dissolve");
    dissolve->SetColor("_EdgeColor", Color(1, 0.5f, 0.1f));
    dissolve->SetFloat("_EdgeWidth", 0.1f);
    dissolve->SetFloat("_NoiseScale", 4.5f);
    auto glass = MakeMaterial("Rezo/Transparent", Color(0.4f, 0.8f, 1.0f, 0.45f), "Glass");
    glass->SetFloat("_Glossiness", 1.0f);
    auto ghostMat = MakeMaterial("Rezo/RimGlow", Color::white, "Afterimage");
    ghostMat->SetColor("_RimColor", Color(0.3f, 0.8f, 1.0f));

    // --- the room: floor, walls and pillars, batched ---
    GameObject& room = scene.CreateGameObject("Room");
    // Half sizes of the room's inside; walls, trims and screens are placed from them, while
    // pillars, gallery and effects use fixed coordinates.
    const float halfX = 12, halfZ = 8;
    {
        GameObject& floor = Child("Floor", room.transform());
        floor.AddComponent<MeshRenderer>(Shared(Primitives::Plane(1, 1, 1)), floorMat).castShadows = false;
        floor.transform().SetLocalScale({halfX * 2, 1, halfZ * 2});
        auto box = Shared(Primitives::Box());
        // Walls, trims and neon strips are one box mesh scaled to size. The position is that of
        // the middle, so a wall 2.4 high sits at 1.2.
        auto wall = [&](const Vec3& at, const Vec3& size, const MaterialRef& m) {
            GameObject& w = Child("Wall", room.transform(), at);
            w.transform().SetLocalScale(size);
            w.AddComponent<MeshRenderer>(box, m).castShadows = false;
        };
        // Half a unit beyond the edge with a thickness of 1 puts the inner face exactly at halfZ.
        // The extra 2 in width covers the corners.
        wall({0, 1.2f, halfZ + 0.5f}, {halfX * 2 + 2, 2.4f, 1}, wallMat);
        wall({-halfX - 0.5f, 1.2f, 0}, {1, 2.4f, halfZ * 2}, wallMat);
        wall({halfX + 0.5f, 1.2f, 0}, {1, 2.4f, halfZ * 2}, wallMat);
        // Kept to 0.8 high because the camera looks in over this side.
        wall({0, 0.4f, -halfZ - 0.5f}, {halfX * 2 + 2, 0.8f, 1}, wallMat);
        wall({0, 2.45f, halfZ + 0.02f}, {halfX * 2 + 2, 0.1f, 0.08f}, trimMat);
        // Six uprights, at x from -10 to 10 in steps of 4.
        for (float x = -halfX + 2; x <= halfX - 2; x += 4.0f)
            wall({x, 1.2f, halfZ - 0.05f}, {0.5f, 2.4f, 0.25f}, trimMat);
        auto pillarMesh = Shared(Primitives::Cylinder(0.4f, 3.2f, 16));
        for (const Vec3& p : {Vec3(-9, 0, 5.5f), Vec3(9, 0, 5.5f), Vec3(-9, 0, -5.5f), Vec3(9, 0, -5.5f)}) {
            GameObject& pillar = Child("Pillar", room.transform(), p + Vec3(0, 1.6f, 0));
            pillar.AddComponent<MeshRenderer>(pillarMesh, stone);
            GameObject& band = Child("Band", room.transform(), p + Vec3(0, 2.3f, 0));
            band.AddComponent<MeshRenderer>(Shared(Primitives::Torus(0.42f, 0.05f, 24, 6)),
                                            p.x < 0 ? neonCyan : neonPink);
        }
        // Neon strips along the back wall.
        wall({0, 2.1f, halfZ - 0.02f}, {halfX * 2, 0.06f, 0.06f}, neonCyan);
    }
    // Comes after the last part has been added and placed. Objects that move are kept out of Room,
    // since it is combined here as static geometry.
    StaticBatching::Combine(room);

    for (const Vec3& p : {Vec3(-9, 2.6f, 5.5f), Vec3(9, 2.6f, 5.5f)}) {
        GameObject& l = scene.CreateGameObject("PillarLight");
        l.transform().SetPosition(p);
        Light& light = l.AddComponent<Light>();
        light.type = LightType::Point;
        // Uses the same test on x as the pillar bands, so each light matches the neon it stands
        // beside.
        light.color = p.x < 0 ? Color(0.3f, 0.9f, 1) : Color(1, 0.3f, 0.75f);
        light.intensity = 1.4f;
        light.range = 7;
    }

    // --- the primitive gallery along the back wall ---
    const std::vector<std::pair<std::string, Mesh>> shapes = {
        {"Box", Primitives::Box({0.8f, 0.8f, 0.8f})}, {"Sphere", Primitives::Sphere(0.45f)},
        {"Capsule", Primitives::Capsule(0.3f, 1.0f)}, {"Cylinder", Primitives::Cylinder(0.35f, 0.9f)},
        {"Cone", Primitives::Cone(0.42f, 0.9f)},      {"Torus", Primitives::Torus(0.36f, 0.12f)},
        {"Plane", Primitives::Plane(0.8f, 2, 1)},     {"Quad", Primitives::Quad(0.8f)},
    };
    // Indexed by the same i as the shapes, so a ninth shape would need a ninth colour.
    const Color palette[8] = {{0.95f, 0.3f, 0.25f}, {1, 0.7f, 0.2f},     {0.95f, 0.9f, 0.3f},
                              {0.4f, 0.9f, 0.35f},  {0.25f, 0.8f, 0.9f}, {0.35f, 0.45f, 1},
                              {0.7f, 0.4f, 1},      {1, 0.45f, 0.8f}};
    auto pedestal = Shared(Primitives::Cylinder(0.5f, 0.5f, 20));
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Eight places 2.5 apart centred on the room: the first at -8.75, the last at 8.75.
        const float x = -8.75f + static_cast<float>(i) * 2.5f;
        Prop(scene, "Pedestal", pedestal, trimMat, {x, 0.25f, 6.6f});
        auto m = MakeMaterial("Rezo/Lit", palette[i], shapes[i].first);
        m->SetFloat("_Glossiness", 0.6f);
        MeshRenderer& shape = Prop(scene, shapes[i].first, Shared(shapes[i].second), m, {x, 1.1f, 6.6f});
        shape.castShadows = false;
        if (shapes[i].first == "Plane" || shapes[i].first == "Quad" || shapes[i].first == "Torus") {
            // Leans the flat plane's upper side towards the camera, which looks from -z. Spin then
            // turns the shape about this leaning axis.
            shape.transform().SetRotation(Euler({shapes[i].first == "Plane" ? -35.0f : -20.0f, 0, 0}));
        }
        auto& spin = shape.gameObject().AddComponent<Spin>();
        spin.degreesPerSecond = 40;
        spin.axis = Vec3(0, 1, 0);
    }

    // --- player, bullets, afterimages ---
    GameObject& player = BuildRunner(scene, suit, skinMat, gunMat, visor);
    // Dereferenced without a test because BuildRunner has just added this component.
    auto& runner = *player.GetComponent<DemoRunner>();
    runner.centre = Vec3(-1.5f, 0, -1.5f);
    GameObject& impactObject = scene.CreateGameObject("Impact");
    ParticleSystem& impact = Effect(impactObject);
    SparkBurst(impact, Color(0.4f, 0.9f, 1.0f), 18);
    auto bulletMesh = Shared(Primitives::Sphere(0.13f, 10, 8));
    auto bulletMat = MakeMaterial("Rezo/Unlit", Color(0.6f, 1, 1), "Bullet");
    for (int i = 0; i < 12; ++i) {
        GameObject& b = scene.CreateGameObject("Bullet");
        b.SetTag("bullet");
        b.AddComponent<MeshRenderer>(bulletMesh, bulletMat).castShadows = false;
        TrailRenderer& trail = b.AddComponent<TrailRenderer>();
        // At 14 units per second, 0.22 seconds leaves a trail of about 3 units.
        trail.time = 0.22f;
        trail.startWidth = 0.22f;
        trail.startColor = Color(0.3f, 0.85f, 1, 1);
        trail.endColor = Color(0.1f, 0.3f, 1, 0);
        MaterialPropertyBlock strip;
        strip.SetFloat("_Shape", 1);
        trail.SetPropertyBlock(strip);
        auto& bullet = b.AddComponent<DemoBullet>();
        bullet.impact = impact;
        runner.bullets.emplace_back(b);
        // Deactivated once its components are in place, so the bullet waits in the pool until Fire
        // wakes it.
        b.SetActive(false);
    }
    // An empty mesh that the afterimages hold until Bake gives them a real one, so there is
    // nothing to draw before the first dash.
    auto ghostMesh = std::make_shared<Mesh>();
    for (int i = 0; i < 4; ++i) {
        GameObject& g = scene.CreateGameObject("Afterimage");
        auto& r = g.AddComponent<MeshRenderer>(ghostMesh, ghostMat);
        r.castShadows = false;
        runner.ghosts.emplace_back(r);
    }

    // --- enemies: three slamming robots and one dissolving ---
    BuildRobot(scene, "Robot", {4.5f, 0, 2.5f}, shell, flash, eyeMat, 0.0f);
    BuildRobot(scene, "Robot", {7.5f, 0, -0.5f}, shell, flash, eyeMat, 1.0f);
    BuildRobot(scene, "Robot", {3.5f, 0, -4.0f}, shell, flash, eyeMat, 2.0f);
    GameObject& ghostRobot =
        BuildRobot(scene, "DissolvingRobot", {-7.0f, 0, 1.5f}, shell, flash, eyeMat, 0.5f);
    auto& fade = ghostRobot.AddComponent<DemoDissolve>();
    for (MeshRenderer* r : ghostRobot.GetComponentsInChildren<MeshRenderer>()) {
        // Replaces both body slots with the single dissolve material, which also turns off the
        // hurt flash through DemoRobot's slot test. Body and eye are handed to the fade together.
        r->SetSharedMaterials({dissolve});
        fade.renderers.emplace_back(r);
    }

    // --- the portal ---
    {
        GameObject& portal = scene.CreateGameObject("Portal");
        portal.transform().SetPosition({-4.5f, 0, 5.0f});
        GameObject& ring = Child("Ring", portal.transform(), {0, 0.08f, 0});
        ring.AddComponent<MeshRenderer>(Shared(Primitives::Torus(1.1f, 0.14f, 40, 10)), metal);
        GameObject& surface = Child("Surface", portal.transform(), {0, 0.06f, 0});
        surface.transform().SetLocalRotation(Euler({90, 0, 0}));
        // Half of 2.3 is 1.15, which reaches under the ring's tube, spanning 0.96 to 1.24, so no
        // gap shows inside it.
        surface.transform().SetLocalScale({2.3f, 2.3f, 1});
        auto portalMat = MakeMaterial("Rezo/Portal", Color(0.55f, 0.2f, 1.0f), "Portal");
        portalMat->SetColor("_SecondColor", Color(0.2f, 0.9f, 1.0f));
        auto& s = surface.AddComponent<MeshRenderer>(Shared(Primitives::Quad()), portalMat);
        s.castShadows = false;
        auto& behaviour = portal.AddComponent<DemoPortal>();
        // The behaviour sits on the portal's root and the renderer on a child, so it is given the
        // reference directly.
        behaviour.surface = s;
        GameObject& sparkle = Child("Motes", portal.transform(), {0, 0.1f, 0});
        sparkle.transform().SetLocalRotation(Euler({-90, 0, 0}));
        ParticleSystem& motes = Effect(sparkle);
        motes.rateOverTime = 18;
        motes.shapeAngle = 5;
        motes.shapeRadius = 0.9f;
        motes.startLifetime = MinMax(0.8f, 1.5f);
        motes.startSpeed = MinMax(0.5f, 1.2f);
        motes.startSize = MinMax(0.08f, 0.16f);
        motes.startColor = Color(0.6f, 0.35f, 1);
        motes.startColorAlt = Color(0.3f, 0.9f, 1);
        motes.colorOverLifeEnd = Color(1, 1, 1, 0);
        GameObject& light = Child("PortalLight", portal.transform(), {0, 0.7f, 0});
        Light& l = light.AddComponent<Light>();
        l.type = LightType::Point;
        l.color = Color(0.6f, 0.35f, 1);
        l.intensity = 1.6f;
        l.range = 5;
        auto& hum = portal.AddComponent<AudioSource>();
        hum.clip = SoundLibrary::Get("portal_hum");
        hum.loop = true;
        hum.volume = 0.3f;
        hum.playOnAwake = true;
    }

    // --- effects: campfire, healing pad, explosions, electric arc, rune, crystal ---
    Campfire(scene, {-8.5f, 0, -2.5f}, stone);
    HealPad(scene, {-3.5f, 0, -6.3f}, metal);
    {
        GameObject& boom = scene.CreateGameObject("Explosions");
        boom.transform().SetPosition({7.0f, 0.4f, 3.6f});
        Explosion(boom);
        boom.AddComponent<DemoExplosions>();
        GameObject& crater = scene.CreateGameObject("Scorch");
        // Raised by 0.02 so the flat sprite does not flicker against the floor at the same depth.
        crater.transform().SetPosition({7.0f, 0.02f, 3.6f});
        crater.transform().SetRotation(Euler({90, 0, 0}));
        auto& mark = crater.AddComponent<SpriteRenderer>();
        mark.size = {2.6f, 2.6f};
        mark.color = Color(0.05f, 0.03f, 0.03f, 0.7f);
        mark.SetSharedMaterial(MakeMaterial("Rezo/ParticleAlpha", Color::white, "Scorch"));
    }
    {
        auto coilMesh = Shared(Primitives::Cylinder(0.22f, 1.8f, 14));
        auto cap = Shared(Primitives::Sphere(0.32f, 14, 10));
        // The foot points of the two coils; the tops, the arc's ends and the light are derived
        // from them, so moving a coil moves the rest.
        const Vec3 a{9.5f, 0, -4.5f}, b{11.0f, 0, -1.5f};
        for (const Vec3& p : {a, b}) {
            Prop(scene, "TeslaCoil", coilMesh, metal, p + Vec3(0, 0.9f, 0));
            Prop(scene, "CoilTop", cap, neonCyan, p + Vec3(0, 1.9f, 0));
        }
        GameObject& arc = scene.CreateGameObject("Arc");
        auto& line = arc.AddComponent<LineRenderer>();
        line.startWidth = 0.12f;
        line.endWidth = 0.12f;
        line.startColor = Color(0.5f, 0.9f, 1);
        line.endColor = Color(0.9f, 0.6f, 1);
        MaterialPropertyBlock strip;
        strip.SetFloat("_Shape", 1);
        line.SetPropertyBlock(strip);
        auto& demo = arc.AddComponent<DemoArc>();
        // The same 1.9 as the coil tops, so the arc starts and ends in the middle of the spheres.
        demo.from = a + Vec3(0, 1.9f, 0);
        demo.to = b + Vec3(0, 1.9f, 0);
        GameObject& spark = scene.CreateGameObject("ArcLight");
        // The midpoint of the arc, here (10.25, 1.9, -3).
        spark.transform().SetPosition((a + b) * 0.5f + Vec3(0, 1.9f, 0));
        Light& l = spark.AddComponent<Light>();
        l.type = LightType::Point;
        l.color = Color(0.5f, 0.8f, 1);
        l.intensity = 1.3f;
        l.range = 5;
    }
    {
        GameObject& rune = scene.CreateGameObject("Rune");
        rune.transform().SetPosition({0.5f, 0.02f, 3.2f});
        rune.transform().SetRotation(Euler({90, 0, 0}));
        auto& sprite = rune.AddComponent<SpriteRenderer>();
        sprite.size = {2.8f, 2.8f};
        sprite.color = Color(1, 0.35f, 0.8f, 0.85f);
        auto runeMat = MakeMaterial("Rezo/Sprite", Color::white, "Rune");
        runeMat->SetMainTexture(RuneTexture());
        sprite.SetSharedMaterial(runeMat);
        auto& spin = rune.AddComponent<Spin>();
        // The rune lies flat, so its own z axis is the vertical one; turning about y would tip it
        // out of the floor.
        spin.axis = Vec3(0, 0, 1);
        spin.degreesPerSecond = 20;
        Prop(scene, "CrystalBase", Shared(Primitives::Cylinder(0.45f, 0.3f, 6)), trimMat,
             {0.5f, 0.15f, 3.2f});
        MeshBuilder crystal;
        crystal.Append(Primitives::Cone(0.35f, 0.8f, 6), glm::translate(Mat4(1), Vec3(0, 0.4f, 0)));
        // Flipped to point down. The upper cone spans 0 to 0.8 and this one -0.5 to 0, so their
        // equal bases meet at height 0.
        crystal.Append(Primitives::Cone(0.35f, 0.5f, 6),
                       glm::translate(Mat4(1), Vec3(0, -0.25f, 0)) * glm::mat4_cast(Euler({180, 0, 0})));
        MeshRenderer& gem = Prop(scene, "Crystal", crystal.BuildShared("Crystal"), glass, {0.5f, 1.4f, 3.2f});
        gem.gameObject().AddComponent<Spin>().degreesPerSecond = 60;
    }

    // --- the screen: a face sheet in slot 1, and the minimap monitor fed by a camera ---
    {
        GameObject& monitor = scene.CreateGameObject("FaceScreen");
        monitor.transform().SetPosition({3.0f, 1.6f, halfZ - 0.3f});
        MeshBuilder frame;
        // Each BeginSubMesh opens the next material slot: the frame goes to slot 0 and the picture
        // to slot 1, matching the material list given below.
        frame.BeginSubMesh();
        frame.Append(Primitives::Box({2.2f, 1.6f, 0.2f}));
        frame.BeginSubMesh();
        // The box front is at z = -0.1, so -0.11 puts the picture just before it, on the side
        // facing the camera.
        frame.Append(Primitives::Quad(1.4f), glm::translate(Mat4(1), Vec3(0, 0, -0.11f)));
        auto& screen = monitor.AddComponent<MeshRenderer>(frame.BuildShared("Monitor"), trimMat);
        auto faceMat = MakeMaterial("Rezo/Unlit", Color::white, "Face");
        faceMat->SetMainTexture(FaceSheet());
        // Shows half the sheet each way, which is one face out of four; DemoFaceSheet moves the
        // offset.
        faceMat->SetMainTextureScale({0.5f, 0.5f});
        screen.SetSharedMaterials({trimMat, faceMat});
        screen.castShadows = false;
        monitor.AddComponent<DemoFaceSheet>().screen = screen;

        // 256 by 192 has the same 4:3 shape as the 2.2 by 1.65 screen below, so the map is not
        // stretched.
        auto minimap = std::make_shared<RenderTexture>(256, 192, "Minimap");
        GameObject& mapCamera = scene.CreateGameObject("MinimapCamera");
        mapCamera.transform().SetPosition({0, 30, 0});
        mapCamera.transform().SetRotation(Euler({90, 0, 0}));
        Camera& mc = mapCamera.AddComponent<Camera>();
        mc.orthographic = true;
        // Half the height of the view, so the map reaches 8.5 units from the middle, slightly past
        // the front and back edges of the floor.
        mc.orthographicSize = halfZ + 0.5f;
        mc.targetTexture = minimap;
        mc.backgroundColor = Color(0.02f, 0.05f, 0.08f);
        GameObject& map = scene.CreateGameObject("MinimapScreen");
        map.transform().SetPosition({7.0f, 1.6f, halfZ - 0.3f});
        MeshBuilder mapFrame;
        mapFrame.BeginSubMesh();
        mapFrame.Append(Primitives::Box({2.6f, 1.9f, 0.2f}));
        mapFrame.BeginSubMesh();
        mapFrame.Append(Primitives::Quad(1), glm::translate(Mat4(1), Vec3(0, 0, -0.11f)) *
                                                 glm::scale(Mat4(1), Vec3(2.2f, 1.65f, 1)));
        auto mapMat = MakeMaterial("Rezo/Unlit", Color(0.8f, 1, 0.9f), "MinimapScreen");
        // The same texture that the minimap camera renders into, so the screen follows the scene
        // without further code.
        mapMat->SetMainTexture(minimap);
        auto& mapRenderer = map.AddComponent<MeshRenderer>(mapFrame.BuildShared("MapMonitor"), trimMat);
        mapRenderer.SetSharedMaterials({trimMat, mapMat});
        mapRenderer.castShadows = false;
    }

    // --- light and camera ---
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Euler({55, -35, 0}));
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.93f, 0.82f);
    light.intensity = 0.95f;

    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 13.0f, -11.6f});
    // Looking down 50 degrees from a height of 13 meets the floor about 10.9 units ahead, at z =
    // -0.7, close to the middle of the room.
    cam.transform().SetRotation(Euler({50, 0, 0}));
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50;
    // The background has the fog's colour, so distant objects fade into it without a visible edge.
    camera.backgroundColor = rs.fogColor;
    camera.depth = 0;

    GameObject& music = scene.CreateGameObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = SoundLibrary::Get("music_floor");
    source.loop = true;
    source.volume = 0.5f;
    source.playOnAwake = true;
}

}  // namespace rezo
