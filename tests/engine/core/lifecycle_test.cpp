// Locks the order of lifecycle callbacks over frames, across several objects, including
// objects created, activated and destroyed during a frame.
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rezo {
namespace {

std::vector<std::string> gCalls;

class Recorder : public Behaviour {
public:
    std::string id;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { gCalls.push_back(id + "." + what); }
};

Recorder& AddRecorder(GameObject& o, std::string id) {
    auto& r = o.AddComponent<Recorder>();
    r.id = std::move(id);
    return r;
}

TEST(Lifecycle, OrderOverFramesIsLocked) {
    testing::TestWorld world;
    gCalls.clear();

    // A: made outside any construction scope, so its Awake runs before its id is set: give it a
    // template instead, which wakes the whole copy once it is built.
    Template aTemplate("A", [](GameObject& root) { AddRecorder(root, "A"); });
    Template bTemplate("B", [](GameObject& root) {
        AddRecorder(root, "B");
        GameObject& c = GameObject::CreateChild("C", root.transform());
        AddRecorder(c, "C");
        c.SetActive(false);
    });
    GameObject& a = Instantiate(aTemplate);
    GameObject& b = Instantiate(bTemplate);
    EXPECT_EQ(a.name(), "A(Clone)");
    GameObject* c = b.transform().Find("C") ? &b.transform().Find("C")->gameObject() : nullptr;
    ASSERT_NE(c, nullptr);

    int frame = 0;
    Template dTemplate("D", [](GameObject& root) { AddRecorder(root, "D"); });
    a.GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        if (frame == 1) {
            Instantiate(dTemplate);  // woken now, first updated next frame
            Destroy(&b);             // still updated this frame, gone at its end
        }
    };

    const std::vector<std::string> beforeFirstFrame = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"};
    EXPECT_EQ(gCalls, beforeFirstFrame);
    gCalls.clear();

    // Frame 1 (1/30 s): one physics step.
    frame = 1;
    world.Step();
    const std::vector<std::string> frame1 = {
        "A.Start",      "B.Start",       "A.FixedUpdate", "B.FixedUpdate", "A.Update",     "D.Awake",
        "D.OnEnable",   "B.Update",      "A.LateUpdate",  "B.LateUpdate",  "B.OnDisable",  "B.OnDestroy",
    };
    EXPECT_EQ(gCalls, frame1);
    gCalls.clear();

    // Frame 2: two physics steps (0.0467 s accumulated); D starts before its first FixedUpdate.
    frame = 2;
    world.Step();
    const std::vector<std::string> frame2 = {
        "D.Start",  "A.FixedUpdate", "D.FixedUpdate", "A.FixedUpdate", "D.FixedUpdate",
        "A.Update", "D.Update",      "A.LateUpdate",  "D.LateUpdate",
    };
    EXPECT_EQ(gCalls, frame2);
}

TEST(Lifecycle, InactiveCopiesWakeOnFirstActivation) {
    testing::TestWorld world;
    gCalls.clear();
    Template pooled("Bullet", [](GameObject& root) { AddRecorder(root, "P"); }, /*storedInactive=*/true);
    GameObject& p = Instantiate(pooled);
    EXPECT_FALSE(p.activeSelf());
    world.Step(2);
    EXPECT_TRUE(gCalls.empty());

    p.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    p.SetActive(true);  // already active: nothing
    gCalls.clear();
    world.Step();
    EXPECT_EQ(gCalls.front(), "P.Start");

    gCalls.clear();
    p.SetActive(false);
    p.SetActive(false);
    p.SetActive(true);
    world.Step();
    // OnEnable and OnDisable at every change; Awake and Start once in a life.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.OnDisable", "P.OnEnable", "P.FixedUpdate", "P.Update",
                                                "P.LateUpdate"}));
}

TEST(Lifecycle, ActiveInHierarchyFollowsParents) {
    testing::TestWorld world;
    gCalls.clear();
    GameObject& parent = world.Create("Parent");
    GameObject& child = GameObject::CreateChild("Child", parent.transform());
    AddRecorder(child, "K");
    gCalls.clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"K.OnDisable"}));

    child.SetActive(false);
    parent.SetActive(true);  // the child stays inactive by its own flag
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());

    // Disabling one behaviour stops its updates only.
    Recorder& k = *child.GetComponent<Recorder>();
    world.Step();
    gCalls.clear();
    k.SetEnabled(false);
    world.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"K.OnDisable"}));
    EXPECT_FALSE(k.isActiveAndEnabled());
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    testing::TestWorld world;
    gCalls.clear();
    GameObject& hidden = world.Create("Hidden");
    hidden.SetActive(false);
    GameObject& o = world.Create("O");
    AddRecorder(o, "O");
    gCalls.clear();
    o.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"O.OnDisable"}));
}

}  // namespace
}  // namespace rezo
