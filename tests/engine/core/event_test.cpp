// Multicast events: order, removal, clearing, and handlers whose owner is gone.
#include "engine/core/event.h"

#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rezo {
namespace {

// Checks an event's call order, removal, changes made while it is raised, and handlers whose owner
// was destroyed. Lambdas are removed through the subscription that Add returns, member functions
// by naming the same object and method again. Listener records id * 100 + v, so one number in the
// shared list tells who was called and with what: id 2 and value 5 give 205. Its out pointer must
// be set before the event is raised.
class Listener : public Behaviour {
public:
    std::vector<int>* out = nullptr;
    int id = 0;
    void On(int v) { out->push_back(id * 100 + v); }
};

TEST(Event, CallsInOrderAndRemoves) {
    Event<int> e;
    std::vector<int> calls;
    auto first = e.Add([&](int v) { calls.push_back(v); });
    e.Add([&](int v) { calls.push_back(v * 10); });
    e.Invoke(1);
    e.Remove(first);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, HandlersMayChangeTheEventWhileItIsRaised) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in only by the
    // second Add. The handler reads it when the event is raised, by which time it is set.
    EventSubscription second;
    e.Add([&] {
        calls.push_back("a");
        e.Remove(second);                             // not called this time
        e.Add([&] { calls.push_back("late"); });    // called from the next raise on
    });
    second = e.Add([&] { calls.push_back("b"); });
    e.Invoke();
    // On this raise the first handler adds another "late", which would wait for a third raise, so
    // the list holds just one.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(Event, SkipsHandlersWhoseOwnerIsGone) {
    testing::TestWorld world;
    std::vector<int> calls;
    Event<int> e;
    GameObject& a = world.Create("A");
    GameObject& b = world.Create("B");
    Listener& la = a.AddComponent<Listener>();
    Listener& lb = b.AddComponent<Listener>();
    la.out = lb.out = &calls;
    la.id = 1;
    lb.id = 2;
    e.Add(&la, &Listener::On);
    e.Add(&lb, &Listener::On);
    Destroy(&a);
    // Destroy is deferred, so a frame has to end before the owner is really gone.
    world.Step();
    e.Invoke(5);
    EXPECT_EQ(calls, (std::vector<int>{205}));
    EXPECT_EQ(e.Count(), 1u);
    e.Remove(&lb, &Listener::On);
    EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace rezo
