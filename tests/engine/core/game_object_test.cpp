// Objects: handles, deferred destruction, templates, finding, the GetComponent family,
// reparenting poses and persistent objects.
#include "engine/core/game_object.h"

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/vector_math.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <utility>

namespace rezo {
namespace {

// Exercises game objects from creation to the end of their scene: handles, templates, lookups,
// poses and loads. Each test builds its own TestWorld, creates objects in it and calls Step()
// where an effect waits for the end of a frame, such as a destruction or a scene switch. Marker
// and Other are plain types to search for; Target adds the IHurtable interface, so handles and
// lookups are also tried through a type that is no component itself.
class Marker : public Behaviour {
public:
    int value = 0;
};
class Other : public Behaviour {};

struct IHurtable {
    virtual ~IHurtable() = default;
    virtual void Hurt(float) = 0;
};
// IHurtable is the second base, so its pointer normally differs in address from the component's
// and a lookup by interface has to adjust it. The sum in taken shows whether a call reached the
// right object.
class Target : public Behaviour, public IHurtable {
public:
    float taken = 0;
    void Hurt(float d) override { taken += d; }
};

TEST(Ref, TestsFalseOnlyAfterTheEndOfFrameSweep) {
    testing::TestWorld world;
    GameObject& o = world.Create("Doomed");
    Marker& m = o.AddComponent<Marker>();
    Ref<GameObject> ref(o);
    Ref<Marker> markerRef(m);
    Ref<IHurtable> none;
    EXPECT_FALSE(none);

    Destroy(&o);
    // Until the sweep it still exists, answers and is found.
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("Doomed"), &o);
    // Only the object was passed to Destroy, but its components go with it, so this sweep has to
    // clear both handles.
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);

    // A new object in the freed slot is not the old one.
    GameObject& fresh = world.Create("Fresh");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Ref, ToAnInterfaceOfAComponent) {
    testing::TestWorld world;
    GameObject& o = world.Create("Enemy");
    o.AddComponent<Target>();
    // The handle is built from an interface pointer, yet follows the life of the Target behind it:
    // destroying that component alone clears it.
    Ref<IHurtable> hurt(o.GetComponent<IHurtable>());
    ASSERT_TRUE(hurt);
    hurt->Hurt(5);
    EXPECT_EQ(o.GetComponent<Target>()->taken, 5);
    Destroy(o.GetComponent<Target>());
    world.Step();
    EXPECT_FALSE(hurt);
    EXPECT_TRUE(Ref<GameObject>(o));  // the object stays
}

TEST(Template, CopiesAreFreshNamedAndKeepTheirPose) {
    testing::TestWorld world;
    int built = 0;
    // The builder runs at each Instantiate, not when the template is made, so two copies leave
    // built at 2.
    Template t("Robot", [&](GameObject& root) {
        ++built;
        root.AddComponent<Marker>().value = 7;
        GameObject::CreateChild("Gun", root.transform()).transform().SetLocalPosition({0, 1, 0.5f});
    });
    // Gun's place in this copy: local (0, 1, 0.5) becomes (0.5, 1, 0) under the yaw of 90, and
    // adding the root's (1, 0, 2) gives (1.5, 1, 2).
    GameObject& a = Instantiate(t, {1, 0, 2}, Euler({0, 90, 0}));
    GameObject& b = Instantiate(t, {5, 0, 0}, kIdentity);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a.name(), "Robot(Clone)");
    EXPECT_NE(a.GetComponent<Marker>(), b.GetComponent<Marker>());
    EXPECT_EQ(a.GetComponent<Marker>()->value, 7);
    const Vec3 gun = a.transform().Find("Gun")->position();
    EXPECT_NEAR(gun.x, 1.5f, 1e-5f);  // +z local turns onto +x under a yaw of 90
    EXPECT_NEAR(gun.y, 1.0f, 1e-5f);
    EXPECT_NEAR(gun.z, 2.0f, 1e-5f);

    // The last argument makes copies start inactive: their components exist and can be fetched,
    // but Awake waits for the first activation.
    Template inactive("Pool", [](GameObject& root) { root.AddComponent<Marker>(); }, true);
    GameObject& copy = Instantiate(inactive);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.GetComponent<Marker>()->awoken());
}

TEST(GameObject, FindingByNameTagAndType) {
    testing::TestWorld world;
    GameObject& first = world.Create("Player");
    first.SetTag("Player");
    GameObject& second = world.Create("Player");
    second.AddComponent<Marker>();
    // Hidden holds the sole Other, so a search for that type can succeed only by including
    // inactive objects.
    GameObject& hidden = world.Create("Hidden");
    hidden.AddComponent<Other>();
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Player"), &first);  // first in creation order
    EXPECT_EQ(GameObject::FindWithTag("Player"), &first);
    EXPECT_EQ(GameObject::FindWithTag("player"), nullptr);  // tags are exact
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);         // inactive objects are not found
    EXPECT_EQ(FindObjectOfType<Marker>(), second.GetComponent<Marker>());
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Other>(true), hidden.GetComponent<Other>());
}

TEST(GameObject, GetComponentFamily) {
    testing::TestWorld world;
    // Root holds Target; below it come Mid and then Leaf with a Marker, and beside Mid an inactive
    // Off with another Marker. The counts of 1 and 2 below rest on Off alone being inactive.
    GameObject& root = world.Create("Root");
    root.AddComponent<Target>();
    GameObject& mid = GameObject::CreateChild("Mid", root.transform());
    GameObject& leaf = GameObject::CreateChild("Leaf", mid.transform());
    leaf.AddComponent<Marker>();
    GameObject& off = GameObject::CreateChild("Off", root.transform());
    off.AddComponent<Marker>();
    off.SetActive(false);

    // The search climbs from Leaf past Mid, which has no IHurtable, to Root. Plain GetComponent,
    // tried next on Mid, does not climb.
    EXPECT_EQ(leaf.GetComponentInParent<IHurtable>(), root.GetComponent<IHurtable>());
    EXPECT_EQ(mid.GetComponent<IHurtable>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), leaf.GetComponent<Marker>());
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    // The rule on inactive objects covers the starting object too: Off holds a Marker itself, but
    // gets null unless inactive ones are asked for.
    EXPECT_EQ(off.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(off.GetComponentInChildren<Marker>(true), nullptr);
}

// Numbered component types, half of them also hurtable (the interface sits past the start of
// the object): more types than the lookup remembers at once.
template <int N>
class Plain : public Behaviour {};
template <int N>
class Hurtable : public Behaviour, public IHurtable {
public:
    void Hurt(float) override {}
};

// The folds expand left to right, so all Plain types are added before the first Hurtable.
template <int... N>
void AddNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.AddComponent<Plain<N>>(), ...);
    (o.AddComponent<Hurtable<N>>(), ...);
}

TEST(GameObject, ComponentLookupsAgreeWithDynamicCastOverManyTypes) {
    testing::TestWorld world;
    GameObject& o = world.Create("Crowded");
    o.AddComponent<Marker>();
    // With Marker and Target this makes 82 different types on one object. The count has to stay
    // above what the lookup can remember, or the second pass no longer meets replaced entries.
    AddNumbered(o, std::make_integer_sequence<int, 40>());
    o.AddComponent<Target>();
    // Twice over: the first pass finds out, the second answers from what it remembered, also
    // for types whose place was taken by others in between.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : o.components()) {
            // dynamic_cast is the yardstick for misses as well as hits: a Plain must give null on
            // both sides, a Hurtable the same adjusted address.
            EXPECT_EQ(ComponentCast<IHurtable>(c.get()), dynamic_cast<IHurtable*>(c.get()));
            EXPECT_EQ(ComponentCast<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
            EXPECT_EQ(ComponentCast<Marker>(c.get()), dynamic_cast<Marker*>(c.get()));
            EXPECT_EQ(ComponentCast<Target>(c.get()), dynamic_cast<Target*>(c.get()));
        }
    }
    EXPECT_EQ(o.GetComponents<IHurtable>().size(), 41u);
    // Target was added last, after the 40 Hurtable types, and the list keeps that order, so back()
    // is its interface.
    IHurtable* last = o.GetComponents<IHurtable>().back();
    last->Hurt(2);
    EXPECT_EQ(o.GetComponent<Target>()->taken, 2.0f);
}

// Setting both at once lands on the very local pose the two setters give one after the other,
// under a moved, turned and scaled parent, and every transform below sees the change.
TEST(Transform, PartsOfThePoseSetAtOnceEqualTheSettersOneAfterTheOther) {
    testing::TestWorld world;
    GameObject& parent = world.Create("Parent");
    parent.transform().SetPosition({10, 1, -2});
    parent.transform().SetRotation(Euler({10, 70, -5}));
    parent.transform().SetLocalScale({2, 0.5f, 3});
    GameObject& both = GameObject::CreateChild("Both", parent.transform());
    GameObject& apart = GameObject::CreateChild("Apart", parent.transform());
    // Below hangs under Both, not Apart, so its worldVersion tells whether the combined setters
    // pass a change on to children.
    GameObject& below = GameObject::CreateChild("Below", both.transform());
    const Vec3 p(1.5f, -2.25f, 7);
    const Quat q = Euler({33, -120, 12});
    const uint64_t was = below.transform().worldVersion();

    both.transform().SetPositionAndRotation(p, q);
    apart.transform().SetPosition(p);
    apart.transform().SetRotation(q);
    // Compared exactly: both routes must yield the same floats. The world position read back
    // through the parent gets a tolerance because that calculation rounds.
    EXPECT_EQ(both.transform().localPosition(), apart.transform().localPosition());
    EXPECT_EQ(both.transform().localRotation(), apart.transform().localRotation());
    EXPECT_NEAR(glm::distance(both.transform().position(), p), 0.0f, 1e-4f);
    EXPECT_NE(below.transform().worldVersion(), was);

    // The local pose likewise; a part left out stays as it was.
    const Vec3 lp(0.25f, 3, -1), ls(1, 2, 0.5f);
    const Quat lq(0.9f, 0.1f, -0.3f, 0.2f);  // not of unit length: normalised as by the setter
    const uint64_t before = below.transform().worldVersion();
    // A null pointer leaves that part alone, so the rotation set above survives here, and the
    // later call with only lq keeps the position lp.
    both.transform().SetLocalPose(&lp, nullptr, &ls);
    apart.transform().SetLocalPosition(lp);
    apart.transform().SetLocalScale(ls);
    EXPECT_EQ(both.transform().localPosition(), apart.transform().localPosition());
    EXPECT_EQ(both.transform().localRotation(), apart.transform().localRotation());
    EXPECT_EQ(both.transform().localScale(), apart.transform().localScale());
    EXPECT_NE(below.transform().worldVersion(), before);
    both.transform().SetLocalPose(nullptr, &lq, nullptr);
    apart.transform().SetLocalRotation(lq);
    EXPECT_EQ(both.transform().localRotation(), apart.transform().localRotation());
    EXPECT_EQ(both.transform().localPosition(), lp);
}

TEST(Transform, ReparentingKeepsTheWorldPoseOnRequest) {
    testing::TestWorld world;
    GameObject& parent = world.Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler({0, 90, 0}));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& o = world.Create("O");
    o.transform().SetPosition({1, 2, 3});

    o.transform().SetParent(&parent.transform(), true);
    const Vec3 kept = o.transform().position();
    EXPECT_NEAR(glm::distance(kept, Vec3(1, 2, 3)), 0.0f, 1e-4f);
    // The parent's scale of 2 is undone in the local pose: a local 0.5 times 2 gives the world
    // scale of 1.
    EXPECT_NEAR(o.transform().lossyScale().x, 1.0f, 1e-5f);

    GameObject& p = world.Create("P");
    p.transform().SetLocalPosition({0, 0, 1});
    p.transform().SetParent(&parent.transform(), false);  // local pose kept: (0,0,1) turned onto +x, doubled
    EXPECT_NEAR(glm::distance(p.transform().position(), Vec3(12, 0, 0)), 0.0f, 1e-4f);
}

TEST(Scenes, PersistentObjectsSurviveALoad) {
    testing::TestWorld world;
    world.runtime().scenes().Register("Next", 3, [](Scene& s) { s.CreateGameObject("NewThing"); });
    GameObject& keep = world.Create("Keeper");
    GameObject::CreateChild("KeeperChild", keep.transform());
    GameObject& lose = world.Create("Loser");
    // Only the root is marked; KeeperChild survives because it hangs below it.
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep), loseRef(lose);

    int loadedIndex = -1;
    world.runtime().scenes().sceneLoaded.Add([&](Scene& s) { loadedIndex = s.buildIndex(); });
    ASSERT_TRUE(SceneManager::Get().LoadScene("Next"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");  // takes effect at the end of the frame
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(loadedIndex, 3);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("NewThing"), nullptr);
}

TEST(Scenes, BackgroundLoadReportsProgressThenSwitches) {
    testing::TestWorld world;
    world.runtime().scenes().Register("Far", 4, [](Scene&) {});
    auto op = SceneManager::Get().LoadSceneAsync("Far");
    ASSERT_TRUE(op);
    float last = -1;
    int frames = 0;
    // The bound of 20 turns a load that never finishes into a failed check instead of an endless
    // loop.
    while (!op->isDone() && frames < 20) {
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(frames, SceneManager::kBackgroundLoadFrames);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Far");

    // An unknown scene is refused with a message; the current scene stays.
    EXPECT_FALSE(SceneManager::Get().LoadScene("Nowhere"));
    // The two calls refuse differently: LoadScene returns false, LoadSceneAsync a null operation,
    // which a caller has to check before use.
    EXPECT_EQ(SceneManager::Get().LoadSceneAsync("Nowhere"), nullptr);
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Far");
}

}  // namespace
}  // namespace rezo
