/*
 * Turns a module's block, prop and light data into child objects. A prop's kind picks a set of
 * parts made from primitives, kept for later props when the shape doesn't depend on the prop's
 * size, and each part becomes a renderer with a material from the caller's DecorMaterials. Floors
 * and panels take another path: FloorLighting gathers the sun, the ambient and the module's point
 * lights, and FloorBlockMesh writes their sum into vertex colours for an unlit material. That sum
 * is worked out in module space, so the parent given to BuildBlock and BuildProp must share the
 * module root's origin and axes.
 */
#include "game/templates/module_decor.h"

#include "engine/core/game_object.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/dialogue/bubble_speaker.h"
#include "game/dialogue/chat_bubble.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/npc_data.h"
#include "game/templates/ui/chat_bubble_template.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace rezo {

namespace {

// BuildProp tests for Glow alone, which draws unlit. Body and Dark both draw lit and differ by the
// colour and gloss given with them.
enum class Finish { Body, Dark, Glow };

// One part of a prop: a mesh in the prop's space drawn with one material.
struct PropPart {
    // Shared by the props of one fixed kind, so it must not be edited for the sake of a single
    // prop.
    MeshRef mesh;
    Finish finish = Finish::Body;
    Color color;
    float gloss = 0;
    bool accent = false;  // takes the prop's designer colour when one is set
    bool shadow = false;  // casts the prop's blob shadow
};

Mat4 At(const Vec3& p, const Quat& q = kIdentity, const Vec3& s = Vec3(1)) { return TRS(p, q, s); }

// Builds a part from primitives placed in the prop's space.
class PartBuilder {
public:
    // Bakes the placement into the vertices and returns the builder itself, so a part reads as one
    // chain of Add calls ended by Done.
    PartBuilder& Add(const Mesh& mesh, const Mat4& m) {
        builder_.Append(mesh, m);
        // One open primitive marks the whole part as open, and a closed one added later can't set
        // it back.
        closed_ = closed_ && mesh.closed;
        return *this;
    }
    PropPart Done(Finish finish, const Color& color, float gloss = 0, bool accent = false, bool shadow = false) {
        Mesh mesh = builder_.Build("PropPart");
        // Made of closed solids only, its back faces never show.
        mesh.closed = closed_;
        return {std::make_shared<Mesh>(std::move(mesh)), finish, color, gloss, accent, shadow};
    }

private:
    MeshBuilder builder_;
    bool closed_ = true;
};

const Color kDark{0.13f, 0.13f, 0.16f};
const Color kMetal{0.5f, 0.53f, 0.58f};
const Color kCyan{0.2f, 0.9f, 1.0f};

// Lays out a prop in its own unscaled space, with y = 0 on the ground; the root's scale and pose
// are applied by BuildProp. Strip is the one case that reads more than the kind, which is what
// lets Parts keep the other results by kind. A case that starts to read the size, colour or scale
// must also join the sized kinds in Parts, or the first prop built would decide the shape of the
// later ones.
std::vector<PropPart> MakeParts(const ModuleProp& prop) {
    std::vector<PropPart> parts;
    const Quat onSide = AngleAxis(90, Dir3::forward);  // a y cylinder lying along x
    switch (prop.kind) {
        case PropKind::Pillar:
            // The shaft runs from y = 0.2 to 2.8. Its foot is sunk 0.1 into the 0.3 high base and
            // its top meets the underside of the cap.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.55f, 2.6f, 16), At({0, 1.5f, 0}))
                                .Done(Finish::Body, Color(0.42f, 0.4f, 0.46f)));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.4f, 0.3f, 1.4f}), At({0, 0.15f, 0}))
                                .Add(Primitives::Box({1.3f, 0.2f, 1.3f}), At({0, 2.9f, 0}))
                                .Done(Finish::Dark, kDark));
            // The glowing plate spans 2.99 to 3.03, sunk 0.01 into the cap's top at 3.0 so that
            // the two faces never share a plane and flicker.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Torus(0.58f, 0.06f, 20, 6), At({0, 2.35f, 0}))
                                .Add(Primitives::Box({0.9f, 0.04f, 0.9f}), At({0, 3.01f, 0}))
                                .Done(Finish::Glow, kCyan, 0, true));
            break;
        case PropKind::Crate:
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.3f, 1.3f, 1.3f}), At({0, 0.65f, 0}))
                                .Done(Finish::Body, Color(0.58f, 0.42f, 0.24f), 0, true, true));
            // The band is 0.04 wider than the crate, so it stands 0.02 proud on each side. The
            // crossed boards span 1.29 to 1.33 and rise 0.03 above the lid at 1.3.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.34f, 0.14f, 1.34f}), At({0, 0.65f, 0}))
                                .Add(Primitives::Box({1.0f, 0.04f, 0.16f}), At({0, 1.31f, 0}, AngleAxis(45, Dir3::up)))
                                .Add(Primitives::Box({1.0f, 0.04f, 0.16f}), At({0, 1.31f, 0}, AngleAxis(-45, Dir3::up)))
                                .Done(Finish::Dark, Color(0.3f, 0.22f, 0.14f)));
            break;
        case PropKind::Barrel:
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.42f, 1.1f, 14), At({0, 0.55f, 0}))
                                .Done(Finish::Body, Color(0.24f, 0.42f, 0.3f), 0.3f, false, true));
            // The hoops' centre line lies 0.01 outside the barrel's 0.42 radius, so a little over
            // half of the 0.04 thick ring shows.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Torus(0.43f, 0.04f, 14, 4), At({0, 0.25f, 0}))
                                .Add(Primitives::Torus(0.43f, 0.04f, 14, 4), At({0, 0.85f, 0}))
                                .Done(Finish::Dark, kDark));
            // The disc spans 1.09 to 1.13, starting just below the barrel's top at 1.1, so no gap
            // opens under it.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.3f, 0.04f, 14), At({0, 1.11f, 0}))
                                .Done(Finish::Glow, Color(0.45f, 1.0f, 0.3f), 0, true));
            break;
        case PropKind::LampPost:
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.08f, 2.9f, 8), At({0, 1.55f, 0}))
                                .Done(Finish::Body, kMetal, 0.6f));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.3f, 0.2f, 12), At({0, 0.1f, 0}))
                                .Add(Primitives::Box({0.5f, 0.12f, 0.5f}), At({0, 3.1f, 0}))
                                .Done(Finish::Dark, kDark));
            // The bulb is just an unlit colour and lights nothing around it. Light near a lamp
            // comes from a ModuleLight in the module's data, which has to be placed to match.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Sphere(0.2f, 12, 8), At({0, 2.9f, 0}))
                                .Done(Finish::Glow, Color(1.0f, 0.85f, 0.55f), 0, true));
            break;
        case PropKind::Console:
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.8f, 0.9f, 0.9f}), At({0, 0.45f, 0}))
                                .Done(Finish::Body, Color(0.26f, 0.29f, 0.36f), 0.4f, false, true));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.8f, 0.32f, 0.22f}), At({0, 1.04f, 0.34f}))
                                .Done(Finish::Dark, kDark));
            // The screen leans back towards the riser; its front faces the module's +z of the prop.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.6f, 0.05f, 0.55f}), At({0, 0.94f, -0.08f}, AngleAxis(-20, Dir3::right)))
                                .Done(Finish::Glow, kCyan, 0, true));
            break;
        case PropKind::Pipe:
            // Both pipes are 4 m long and centred on the prop, so they reach x = -2 and 2. Laid
            // end to end along x, two props meet when they stand 4 m apart at scale 1.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.18f, 4.0f, 10), At({0, 0.25f, -0.14f}, onSide))
                                .Add(Primitives::Cylinder(0.13f, 4.0f, 10), At({0, 0.62f, 0.14f}, onSide))
                                .Done(Finish::Body, kMetal, 0.7f));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({0.16f, 0.86f, 0.7f}), At({-1.6f, 0.43f, 0}))
                                .Add(Primitives::Box({0.16f, 0.86f, 0.7f}), At({1.6f, 0.43f, 0}))
                                .Done(Finish::Dark, kDark));
            // The collars take the same turn and the same y and z as the pipe they ring; move a
            // pipe and its collar must move with it.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Torus(0.2f, 0.05f, 12, 4), At({0.5f, 0.25f, -0.14f}, onSide))
                                .Add(Primitives::Torus(0.15f, 0.05f, 12, 4), At({-0.7f, 0.62f, 0.14f}, onSide))
                                .Done(Finish::Glow, Color(1.0f, 0.55f, 0.15f), 0, true));
            break;
        case PropKind::Planter:
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.8f, 0.6f, 1.8f}), At({0, 0.3f, 0}))
                                .Done(Finish::Body, Color(0.46f, 0.44f, 0.42f), 0, false, true));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box({1.56f, 0.06f, 1.56f}), At({0, 0.6f, 0}))
                                .Done(Finish::Dark, Color(0.2f, 0.14f, 0.1f)));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Sphere(0.5f, 10, 7), At({0, 1.0f, 0}))
                                .Add(Primitives::Sphere(0.36f, 10, 7), At({0.45f, 0.85f, 0.35f}))
                                .Add(Primitives::Cone(0.32f, 0.9f, 8), At({-0.45f, 1.05f, -0.35f}))
                                .Done(Finish::Body, Color(0.28f, 0.6f, 0.3f), 0, true));
            break;
        case PropKind::Rubble: {
            PartBuilder b;
            // Each piece holds x, z, size and turn in degrees, in that order, so the vector's y is
            // a position along z and its z is a size.
            const Vec4 pieces[] = {{-0.6f, 0.4f, 0.5f, 20}, {0.5f, -0.3f, 0.4f, 55}, {0.1f, 0.6f, 0.3f, 80},
                                   {-0.3f, -0.6f, 0.35f, 10}, {0.75f, 0.45f, 0.25f, 35}};
            for (const Vec4& p : pieces) {
                // The first piece, {-0.6, 0.4, 0.5, 20}, becomes a box of 0.5 by 0.3 by 0.4
                // centred at (-0.6, 0.15, 0.4) and turned by (4, 20, 2) degrees. The centre height
                // is half the box's height, so it rests on the ground and the small tilt dips a
                // corner into it.
                b.Add(Primitives::Box({p.z, p.z * 0.6f, p.z * 0.8f}),
                      At({p.x, p.z * 0.3f, p.y}, Euler({p.w * 0.2f, p.w, p.w * 0.1f})));
            }
            parts.push_back(b.Done(Finish::Body, Color(0.4f, 0.38f, 0.36f), 0, true));
            break;
        }
        case PropKind::Strip:
            // Raised by half its height so that its underside lies on the ground.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Box(prop.size), At({0, prop.size.y / 2, 0}))
                                .Done(Finish::Glow, kCyan, 0, true));
            break;
        case PropKind::Vat:
            // A glass tank of glowing liquid on a dark plinth, with a lid of pipes.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.7f, 0.35f, 16), At({0, 0.175f, 0}))
                                .Add(Primitives::Cylinder(0.66f, 0.22f, 16), At({0, 2.2f, 0}))
                                .Add(Primitives::Cylinder(0.08f, 0.4f, 6), At({0.3f, 2.45f, 0.1f}))
                                .Done(Finish::Dark, kDark));
            // The liquid fills 0.35 to 2.05, from the plinth's top to just under the lid at 2.09.
            // Being the widest tall solid between them, it is the part that casts the blob shadow.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.52f, 1.7f, 16), At({0, 1.2f, 0}))
                                .Done(Finish::Glow, Color(0.4f, 1.0f, 0.6f), 0, true, true));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Torus(0.6f, 0.05f, 18, 5), At({0, 0.5f, 0}))
                                .Add(Primitives::Torus(0.6f, 0.05f, 18, 5), At({0, 1.9f, 0}))
                                .Add(Primitives::Box({0.08f, 1.5f, 0.08f}), At({0.6f, 1.2f, 0}))
                                .Add(Primitives::Box({0.08f, 1.5f, 0.08f}), At({-0.6f, 1.2f, 0}))
                                .Done(Finish::Body, kMetal, 0.7f));
            break;
        case PropKind::Brazier:
            // An iron bowl of embers on three legs.
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.65f, 0.4f, 12), At({0, 0.85f, 0}))
                                .Add(Primitives::Box({0.12f, 0.7f, 0.12f}), At({0.45f, 0.35f, 0}))
                                .Add(Primitives::Box({0.12f, 0.7f, 0.12f}), At({-0.22f, 0.35f, 0.39f}))
                                .Add(Primitives::Box({0.12f, 0.7f, 0.12f}), At({-0.22f, 0.35f, -0.39f}))
                                .Done(Finish::Body, Color(0.2f, 0.17f, 0.16f), 0.2f, false, true));
            parts.push_back(PartBuilder()
                                .Add(Primitives::Cylinder(0.55f, 0.06f, 12), At({0, 1.06f, 0}))
                                .Add(Primitives::Sphere(0.2f, 8, 5), At({0.15f, 1.1f, 0.1f}))
                                .Add(Primitives::Sphere(0.16f, 8, 5), At({-0.2f, 1.08f, -0.12f}))
                                .Done(Finish::Glow, Color(1.0f, 0.5f, 0.12f), 0, true));
            break;
        case PropKind::Panel: break;  // lit like the floor: see BuildProp
    }
    return parts;
}

// Fixed-shape kinds are built once; strips and panels follow their size.
const std::vector<PropPart>& Parts(const ModuleProp& prop) {
    // Map entries stay in place when others are added, so a reference returned from here remains
    // good for as long as the program runs.
    static std::map<PropKind, std::vector<PropPart>> fixed;
    // Overwritten by the next sized prop, so a caller must finish with the returned list before
    // asking for another. Renderers made from it are unaffected, since they hold the mesh through
    // their own shared pointer.
    static std::vector<PropPart> sized;
    if (prop.kind == PropKind::Strip || prop.kind == PropKind::Panel) {
        sized = MakeParts(prop);
        return sized;
    }
    auto it = fixed.find(prop.kind);
    if (it == fixed.end()) it = fixed.emplace(prop.kind, MakeParts(prop)).first;
    return it->second;
}

// The floors' tile pictures, grey: the block's colour tints them. One texture spans kFloorTile metres.
TextureRef FloorTexture(FloorPattern pattern) {
    // Kept for the whole run and shared by the DecorMaterials of different modules, so a pattern
    // is drawn once however many modules use it.
    static std::map<FloorPattern, TextureRef> made;
    auto it = made.find(pattern);
    if (it != made.end()) return it->second;
    std::function<Color(float, float)> texel;
    switch (pattern) {
        case FloorPattern::Tiles:
            // Square 2-m tiles with a bevelled dark seam and a slight shade per tile.
            texel = [](float u, float v) {
                // The texture spans kFloorTile = 4 m, so doubling u and v gives two 2 m tiles each
                // way; fu and fv are the place within a tile, from 0 to 1.
                const float cu = u * 2, cv = v * 2;
                const float fu = cu - std::floor(cu), fv = cv - std::floor(cv);
                const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
                // The four tiles number 0 to 3. Times 7, modulo 3, that gives 0, 1, 2, 0, hence
                // shades of 0.74, 0.78, 0.82 and 0.74.
                const int cell = static_cast<int>(std::floor(cu)) + 2 * static_cast<int>(std::floor(cv));
                const float shade = 0.74f + 0.04f * static_cast<float>((cell * 7) % 3);
                // The distance is a fraction of a 2 m tile: the dark seam takes the outer 6 cm and
                // the bevel the next 6 cm. Neighbouring tiles each draw their own half of a seam.
                const float seam = edge < 0.03f ? 0.62f : edge < 0.06f ? 0.86f : 1.0f;
                return Color(shade * seam, shade * seam, shade * seam, 1);
            };
            break;
        case FloorPattern::Plates:
            // Worn tread plates, 4 m square: a raised diamond tread, deep seams and a rivet at
            // each corner, streaked by wear.
            texel = [](float u, float v) {
                const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
                const float du = u * 8 - std::floor(u * 8), dv = v * 8 - std::floor(v * 8);
                // Inside each half-metre cell the two tests pick out the bands along the two
                // diagonals, and repeated side by side these crosses join into diamonds.
                const bool tread = std::abs(du - dv) < 0.16f || std::abs(du + dv - 1) < 0.16f;
                // Folding u and v to the distance from the nearer edge lets one circle serve the
                // four corners. It lies 0.06 * 4 = 0.24 m in from both edges and has a radius of
                // 10 cm.
                const float rivet = std::hypot(std::min(u, 1 - u) - 0.06f, std::min(v, 1 - v) - 0.06f);
                const float wear = 0.9f + 0.1f * std::sin(u * 19 + v * 7) * std::sin(v * 13);
                // Later tests win: the rivet covers the tread and the seam covers both. Wear stays
                // between 0.8 and 1.0, so it darkens the tread but leaves the rivets and seams
                // untouched.
                float c = (tread ? 0.86f : 0.72f) * wear;
                if (rivet < 0.025f) c = 1.0f;
                if (edge < 0.018f) c = 0.35f;
                return Color(c, c * 0.96f, c * 0.92f, 1);
            };
            break;
        case FloorPattern::Grid:
            // Small 1-m lab tiles in a checker of two shades, with bright grout lines.
            texel = [](float u, float v) {
                const float cu = u * 4, cv = v * 4;
                const float fu = cu - std::floor(cu), fv = cv - std::floor(cv);
                const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
                // Four tiles each way is an even number, so the checker carries on unbroken where
                // the texture repeats.
                const bool odd = (static_cast<int>(std::floor(cu)) + static_cast<int>(std::floor(cv))) % 2 != 0;
                const float c = edge < 0.04f ? 1.0f : odd ? 0.8f : 0.88f;
                return Color(c, c, c, 1);
            };
            break;
    }
    // 64 texels over 4 m make each one 6.25 cm wide, or about 0.016 in u and v. A line much
    // thinner than that in the functions above would fall between samples.
    TextureRef tex = Texture::Generate(64, 64, texel, "FloorTiles");
    // The game's cameras see a tile's texels larger than a pixel, from the nearest floor to the
    // farthest in view.
    tex->mipmaps = false;
    made.emplace(pattern, tex);
    return tex;
}

// Copies the parent's layer at the moment of creation, so a parent must get its layer before its
// children are made; a later change doesn't reach them through here.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& position, float yaw = 0) {
    GameObject& child = GameObject::CreateChild(name, parent.transform());
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalRotation(Euler({0, yaw, 0}));
    child.SetLayer(parent.layer());
    return child;
}

}  // namespace

// Looks up by key alone: on a hit the shader, colour and name passed in are ignored. The key must
// therefore hold whatever sets two materials apart. Its first number separates the uses: 0 lit, 1
// glow, 2 tiled floor, 3 plain floor. Colours must match exactly to be shared.
MaterialRef DecorMaterials::Get(const Key& key, const std::string& shader, const Color& color,
                                const std::string& name) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    MaterialRef m = MakeMaterial(shader, color, name);
    return cache_.emplace(key, m).first->second;
}

MaterialRef DecorMaterials::Lit(const Color& color, float gloss) {
    MaterialRef m = Get({0, color.r, color.g, color.b, color.a, gloss}, "Rezo/Lit", color, "Decor");
    // Repeated on each call, which changes nothing because the gloss is part of the key. At 0 the
    // shader's own default stays.
    if (gloss > 0) m->SetFloat("_Glossiness", gloss);
    return m;
}

MaterialRef DecorMaterials::Glow(const Color& color) {
    return Get({1, color.r, color.g, color.b, color.a, 0}, "Rezo/Unlit", color, "DecorGlow");
}

// Tiled and plain floors use the same shader, so they need separate keys; with one key, a panel of
// a floor's colour would pick up its tiles. The pattern isn't in the key because the look is fixed
// when the DecorMaterials is made.
MaterialRef DecorMaterials::Floor(const Color& color, bool tiled) {
    MaterialRef m = Get({tiled ? 2 : 3, color.r, color.g, color.b, color.a, 0}, "Rezo/Unlit", color, "Floor");
    if (tiled && !m->mainTexture()) m->SetMainTexture(FloorTexture(look_.pattern));
    return m;
}

// Takes the scene as it is at this moment, so the sun and ambient must be set up before the module
// is built. Later changes to them don't reach a floor already made.
FloorLighting FloorLighting::ForModule(const ModuleData& data) {
    FloorLighting f;
    const RenderSettings& rs = RenderSettings::Get();
    // The lit shading of an upward face: the sky's ambient and the sun's wrapped diffuse.
    Vec3 light(rs.ambientSky.r, rs.ambientSky.g, rs.ambientSky.b);
    const Light* sun = nullptr;
    for (const Light* l : Light::All()) {
        if (l->type != LightType::Directional || !l->isActiveAndEnabled()) continue;
        // Strictly brighter wins, so between equal suns the first one listed is kept. With no sun
        // at all the base is the ambient alone.
        if (!sun || l->intensity > sun->intensity) sun = l;
    }
    if (sun) {
        // A sun straight overhead gives (1 + 0.25) * 0.8 = 1, one on the horizon 0.2, and one far
        // enough below it 0.
        const float wrap = std::max((glm::dot(Vec3(0, 1, 0), -sun->transform().forward()) + 0.25f) * 0.8f, 0.0f);
        light += Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity * wrap;
    }
    f.base = Color(light.x, light.y, light.z, 1);
    f.lights = data.lights;
    return f;
}

Color FloorLighting::At(const Vec3& p) const {
    Vec3 c(base.r, base.g, base.b);
    // As the lit shaders add a point light: a wrapped diffuse, fading to nothing at its range.
    for (const ModuleLight& l : lights) {
        const Vec3 d = l.position - p;
        // The lower limit keeps the division below defined when the point lies exactly at the
        // light.
        const float dist = std::max(glm::length(d), 0.0001f);
        float att = std::clamp(1.0f - dist / l.range, 0.0f, 1.0f);
        att *= att;
        // A light straight above counts in full, and one level with the floor or below it still
        // gives 0.2. For example, a light 3 m overhead with a range of 6 has att = 0.5 * 0.5 =
        // 0.25 and facing = 1, so it adds a quarter of its intensity. The sum isn't limited to 1
        // here.
        const float facing = std::max(d.y / dist, 0.0f) * 0.8f + 0.2f;
        c += Vec3(l.color.r, l.color.g, l.color.b) * (l.intensity * facing * att);
    }
    return {c.x, c.y, c.z, 1};
}

// The vertices stay in the box's own space, centred on its origin. The toModule matrix serves just
// to find each top vertex's place for its light and UV, so it must match where the caller really
// puts the object.
Mesh FloorBlockMesh(const Vec3& size, const Mat4& toModule, const FloorLighting& lighting) {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    // Rounding up keeps cells no larger than kFloorCell: 10 m gives ceil(6.67) = 7 cells of about
    // 1.43 m. The minimum of 1 keeps the divisions below defined for a size of zero.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / kFloorCell)));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.z / kFloorCell)));
    const Vec3 up{0, 1, 0};
    std::vector<uint32_t> grid;
    grid.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
    for (int k = 0; k <= nz; ++k) {
        for (int i = 0; i <= nx; ++i) {
            const Vec3 local{-h.x + size.x * static_cast<float>(i) / static_cast<float>(nx), h.y,
                             -h.z + size.z * static_cast<float>(k) / static_cast<float>(nz)};
            const Vec3 at = Vec3(toModule * Vec4(local, 1));
            // The UV follows from the module position, not from the block's corner: x = 6 gives u
            // = 1.5 in whichever block it lies, which keeps the tiles in step across a joint.
            grid.push_back(b.AddVertex(local, up, Vec2(at.x, at.z) / kFloorTile, lighting.At(at)));
        }
    }
    // Must follow the order of the loops above: rows along z, with nx + 1 vertices in each.
    auto index = [&](int i, int k) { return grid[static_cast<size_t>(k * (nx + 1) + i)]; };
    for (int k = 0; k < nz; ++k) {
        // The corner order sets the winding, with the edges turning so that the face points up;
        // reversed, the floor would face down.
        for (int i = 0; i < nx; ++i) b.AddQuad(index(i, k + 1), index(i + 1, k + 1), index(i + 1, k), index(i, k));
    }
    // The sides and the underside, in the sky's light only.
    Mesh box = Primitives::Box(size);
    for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
        const Vertex& v = box.vertices[box.indices[t]];
        // Skips the box's own top, which would lie in the same plane as the grid and fight with
        // it.
        if (v.normal.y > 0.5f) continue;
        uint32_t ids[3];
        for (int j = 0; j < 3; ++j) {
            Vertex w = box.vertices[box.indices[t + static_cast<size_t>(j)]];
            // Point lights are left out because a side has no grid to carry their fall-off.
            w.color = lighting.base.ToVec4();
            ids[j] = b.AddVertex(w);
        }
        b.AddTriangle(ids[0], ids[1], ids[2]);
    }
    Mesh mesh = b.Build("FloorBlock");
    // The grid reaches exactly to the edges of the box (i = 0 and i = nx land on -h.x and h.x), so
    // with the sides it still encloses a solid.
    mesh.closed = true;
    return mesh;
}

GameObject& BuildBlock(GameObject& parent, const ModuleBlock& b, DecorMaterials& materials,
                       const FloorLighting& lighting) {
    // Any layer name other than "Wall" is built as a floor, though the object still goes on the
    // layer it names.
    const bool wall = b.layer == "Wall";
    GameObject& block = Child(parent, wall ? "Wall" : "Floor", b.center);
    block.SetLayer(LayerMask::NameToLayer(b.layer));
    if (wall) {
        block.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(b.size)),
                                         materials.Lit(b.color, materials.look().wallGloss))
            .castShadows = false;
        // A lighter rim on top: seen from above, the walls draw the room's outline.
        GameObject& cap = Child(block, "WallCap", {0, b.size.y / 2 + 0.03f, 0});
        // The cap rests on the wall: for a 3 m wall it is centred at 1.53 and spans 1.5 to 1.56,
        // overhanging by 3 cm on each side. It gets no collider, so the wall's collision keeps the
        // plain block size.
        cap.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({b.size.x + 0.06f, 0.06f, b.size.z + 0.06f})),
                                       materials.Lit(materials.look().WallCap(b.color)))
            .castShadows = false;
    } else {
        // This matrix repeats the placement given to Child above, a shift without a turn. If
        // blocks ever gain a yaw, both must change together.
        block.AddComponent<MeshRenderer>(
                 std::make_shared<Mesh>(FloorBlockMesh(b.size, TRS(b.center, kIdentity, Vec3(1)), lighting)),
                 materials.Floor(b.color))
            .castShadows = false;
    }
    block.AddComponent<BoxCollider>(b.size);
    return block;
}

GameObject& BuildProp(GameObject& parent, const ModuleProp& prop, DecorMaterials& materials,
                      const FloorLighting& lighting) {
    // Indexed by the enum's value, so the names must stay in PropKind's order and a new kind needs
    // an entry here.
    static const char* const kNames[] = {"Pillar", "Crate",  "Barrel", "LampPost", "Console", "Pipe",
                                         "Planter", "Rubble", "Strip", "Panel", "Vat", "Brazier"};
    GameObject& root = Child(parent, kNames[static_cast<int>(prop.kind)], prop.pose.position, prop.pose.yaw);
    root.transform().SetLocalScale(Vec3(prop.scale));
    // Set before any piece is made, since Child hands the root's layer down.
    if (prop.solid) root.SetLayer(LayerMask::NameToLayer("Wall"));
    if (prop.kind == PropKind::Panel) {
        // An inlay of the floor, lit as the floor is.
        const Mat4 toModule = TRS(prop.pose.position, Euler({0, prop.pose.yaw, 0}), Vec3(prop.scale)) *
                              TRS({0, prop.size.y / 2, 0}, kIdentity, Vec3(1));
        // The same lift as in toModule; if the two differ, the panel's light is worked out for
        // another place than the one it is drawn at.
        GameObject& piece = Child(root, root.name() + "Part", {0, prop.size.y / 2, 0});
        piece.AddComponent<MeshRenderer>(std::make_shared<Mesh>(FloorBlockMesh(prop.size, toModule, lighting)),
                                         materials.Floor(prop.color.value_or(Color(0.2f, 0.22f, 0.27f)), false))
            .castShadows = false;
    } else {
        for (const PropPart& part : Parts(prop)) {
            // The kind's own colours in the floor's look: its neon, its crates and plants.
            const FloorLook& look = materials.look();
            // A designer colour replaces the look's colour on accent parts only. On a crate with a
            // colour set, the box takes it and the bands and boards keep their brown; without one,
            // the box gets the look's version of its own colour.
            const Color own = part.finish == Finish::Glow ? look.Glow(part.color) : part.accent ? look.Prop(part.color) : part.color;
            const Color color = part.accent && prop.color ? *prop.color : own;
            MaterialRef material = part.finish == Finish::Glow ? materials.Glow(color) : materials.Lit(color, part.gloss);
            // The piece stays at the root's origin because its mesh already holds the offsets in
            // the prop's space.
            GameObject& piece = Child(root, root.name() + "Part", {0, 0, 0});
            piece.AddComponent<MeshRenderer>(part.mesh, material).castShadows = part.shadow;
        }
    }
    if (prop.solid) {
        // In the prop's own space: the collider takes the object's scale.
        const Vec3 extent = PropExtent(prop) / prop.scale;
        // PropExtent includes the scale, so it is divided out first: 2.6 m tall at scale 2 becomes
        // 1.3 here, centred at 0.65, and stands 2.6 m tall again in the world. The scale must not
        // be zero.
        root.AddComponent<BoxCollider>(extent, Vec3{0, extent.y / 2, 0});
    }
    if (!prop.bubble.empty()) {
        // A talking prop: its bubble floats over it, in the prop's unscaled space.
        GameObject& speaker = Child(root, "BubbleSpeaker", {0, 0, 0});
        // Cancels the root's scale, so the bubble keeps its size and hangs 1.5 m above the prop's
        // top, whatever the scale.
        speaker.transform().SetLocalScale(Vec3(1 / prop.scale));
        auto& talk = speaker.AddComponent<BubbleSpeaker>();
        talk.bubble = BuildChatBubble(speaker, {0, PropExtent(prop).y + 1.5f, 0});
        talk.lines = FindNPCData(prop.bubble, DialogConfig::CurrentExt());
    }
    return root;
}

// Serves what is drawn lit. Floors have the same ModuleLight worked into their vertex colours
// already, so changing or moving this Light at run time leaves its pool on the floor as it was.
GameObject& BuildLight(GameObject& parent, const ModuleLight& l) {
    GameObject& o = Child(parent, "PointLight", l.position);
    Light& light = o.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = l.color;
    light.range = l.range;
    light.intensity = l.intensity;
    return o;
}

}  // namespace rezo
