#pragma once
// A small stage for the enemy kinds: a floor with a navigation mesh, a stand-in player that
// records what hurts and pushes it, and the kinds' own templates.

#include "tests/support/test_world.h"

#include "engine/core/behaviour.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/i_damageable.h"
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace rezo::testing {

// Stands in for the player: counts every hurt and push it gets.
class HurtRecorder : public Behaviour, public IDamageable {
public:
    struct Push {
        Vec3 direction;
        float time, force;
    };
    std::vector<float> hurts;
    std::vector<Push> pushes;

    void Hurt(float Damage) override { hurts.push_back(Damage); }
    void EnableKnockback(Vec3 direction, float time, float force) override { pushes.push_back({direction, time, force}); }
    float Total() const { return std::accumulate(hurts.begin(), hurts.end(), 0.0f); }
};

class EnemyFixture : public ::testing::Test {
protected:
    void SetUp() override { Singleton::SetInstance(nullptr); }
    void TearDown() override { Singleton::SetInstance(nullptr); }

    // A floor of `half` metres each way, with its navigation mesh.
    void Floor(float half = 30) {
        GameObject& floor = world.Create("Floor");
        floor.SetLayer(LayerMask::NameToLayer("Ground"));
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vec3{2 * half, 1, 2 * half});
        ASSERT_TRUE(NavMesh::Build(world.scene(), LayerMask::GetMask("Ground", "Wall")));
    }
    GameObject& Wall(Vec3 centre, Vec3 size) {
        GameObject& w = world.Create("Wall");
        w.SetLayer(LayerMask::NameToLayer("Wall"));
        w.transform().SetPosition(centre);
        w.AddComponent<BoxCollider>(size);
        return w;
    }
    // The stand-in player: named and tagged "Player" on the Player layer, moved by hand.
    HurtRecorder& Target(Vec3 at) {
        GameObject& p = world.Create("Player");
        p.SetTag("Player");
        p.SetLayer(LayerMask::NameToLayer("Player"));
        p.transform().SetPosition(at);
        RigidbodyDef def;
        def.isKinematic = true;
        def.useGravity = false;
        p.AddComponent<Rigidbody>(def);
        p.AddComponent<SphereCollider>(0.5f, Vec3(0, 0.5f, 0));  // about a body's lower half
        return p.AddComponent<HurtRecorder>();
    }
    template <class T>
    T& Make(const TemplateRef& recipe, Vec3 at, Vec3 facing = {0, 0, 1}) {
        GameObject& o = Instantiate(*recipe, at, LookRotation(facing));
        return *o.GetComponent<T>();
    }
    static int ActiveCount(const std::vector<Ref<GameObject>>& pool) {
        int n = 0;
        for (const Ref<GameObject>& o : pool) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }

    TestWorld world;
};

}  // namespace rezo::testing
