#pragma once
// Module decor: the pieces that make a module read as a place rather than boxes: tiled floors,
// capped walls, props made of primitives and point lights. Everything static here shares its
// materials, so a module's floors, walls and props fold into one draw per material.

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/dungeon/floor_look.h"
#include "game/dungeon/module_data.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace rezo {

class GameObject;

// The light that falls on a module's floor, worked out once when the module is built: the sky
// and the sun as they fall on an upward face, and the pools of the module's point lights. The
// floor carries it in its vertex colours and draws unlit, so the floor (most of the screen) never
// pays for per-pixel point lights; walls, props and whatever moves are lit by the real lights.
struct FloorLighting {
    Color base{1, 1, 1, 1};
    std::vector<ModuleLight> lights;  // in module space

    // The sky and the brightest sun of the scene now, and the module's lights.
    static FloorLighting ForModule(const ModuleData& data);
    // The light at a point of the floor (module space), facing up.
    Color At(const Vec3& point) const;
};

// One shared material per shader and colour for the static pieces of a module, in the look of
// the floor it is built for (its tile pattern, its walls' gloss, its neon).
class DecorMaterials {
public:
    explicit DecorMaterials(const FloorLook& look = FloorLook()) : look_(look) {}
    const FloorLook& look() const { return look_; }
    // Lit, with a touch of gloss for metal.
    MaterialRef Lit(const Color& color, float gloss = 0);
    // Unlit: neon, screens, bulbs.
    MaterialRef Glow(const Color& color);
    // Unlit, for floors lit through their vertex colours (see FloorBlockMesh); tiled or plain.
    MaterialRef Floor(const Color& color, bool tiled = true);

private:
    using Key = std::tuple<int, float, float, float, float, float>;
    MaterialRef Get(const Key& key, const std::string& shader, const Color& color, const std::string& name);
    std::map<Key, MaterialRef> cache_;
    FloorLook look_;
};

// A box of `size` placed by `toModule` whose upward face is a grid of cells of about
// kFloorCell metres, each vertex coloured with the floor lighting at its place and carrying UVs of
// one tile per kFloorTile metres of module space, so neighbouring floor blocks tile seamlessly.
inline constexpr float kFloorTile = 4.0f;
inline constexpr float kFloorCell = 1.5f;
Mesh FloorBlockMesh(const Vec3& size, const Mat4& toModule, const FloorLighting& lighting);

// A floor or wall block under `parent` (drawn and collided on its layer); walls get a lighter cap
// so their outline reads from the top-down camera.
GameObject& BuildBlock(GameObject& parent, const ModuleBlock& block, DecorMaterials& materials,
                       const FloorLighting& lighting);
// A prop under `parent` at its pose; solid props get a box collider on the Wall layer. Panels
// lie on the floor and are lit like it.
GameObject& BuildProp(GameObject& parent, const ModuleProp& prop, DecorMaterials& materials,
                      const FloorLighting& lighting);
// A point light under `parent`.
GameObject& BuildLight(GameObject& parent, const ModuleLight& light);

}  // namespace rezo
