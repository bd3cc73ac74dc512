#pragma once
// A floor, the player built from its template, and helpers to drive its sticks and controls.

#include "engine/core/runtime.h"
#include "engine/math/vector_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/singleton.h"
#include "game/player/player_movement.h"
#include "game/templates/player_template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace rezo::testing {

// Presses a named control in the input phase of the next frame, as a device or script would.
class ControlPresser : public FrameSystem {
public:
    std::string pending;
    void PollInput() override {
        if (!pending.empty()) InputState::Get().PressControl(pending);
        pending.clear();
    }
};

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton::SetInstance(nullptr);
        Block("Floor", {0, -0.5f, 0}, {80, 1, 80}, "Ground");
        BuildScene();
        player = &SpawnPlayer({0, 0, 0}, links);
        movement = player->GetComponent<PlayerMovement>();
        AfterPlayer();
        world.runtime().AddSystem(&presser);
        world.Step(2);  // Start, and the capsule settles on the floor
    }
    void TearDown() override { world.runtime().RemoveSystem(&presser); }

    // Scene objects made before the player (links, other rigs).
    virtual void BuildScene() {}
    // Scene objects made after the player, before anything starts (a camera rig).
    virtual void AfterPlayer() {}

    GameObject& Block(const std::string& name, Vec3 centre, Vec3 size, const char* layer) {
        GameObject& o = world.Create(name);
        o.transform().SetPosition(centre);
        o.SetLayer(LayerMask::NameToLayer(layer));
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    GameObject& Volume(const std::string& name, const char* tag, Vec3 centre, Vec3 size) {
        GameObject& o = Block(name, centre, size, "Hazard");
        o.SetTag(tag);
        o.GetComponent<BoxCollider>()->SetIsTrigger(true);
        return o;
    }
    void Sticks(Vec2 move, Vec2 aim) {
        world.input().SetStick("move", move);
        world.input().SetStick("aim", aim);
    }
    void Press(const std::string& control) { presser.pending = control; }
    void Face(Vec3 direction) { player->transform().SetRotation(LookRotation(direction)); }
    Vec3 Position() const { return player->transform().position(); }
    Animator& Anim() const { return *movement->anim; }
    Singleton& Run() const { return Singleton::Instance(); }

    TestWorld world;
    ControlPresser presser;
    PlayerLinks links;
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
};

}  // namespace rezo::testing
