// Physics and navigation costs. A room with 200 dynamic boxes, 30 fast small spheres, 100
// trigger volumes and 60 agents walking back and forth: one physics step plus the agents'
// update, through our layer and, side by side in the same run, the same scene stepped through
// Bullet and DetourCrowd directly. With listeners (arg 1), every moving body has a behaviour
// that takes its collision and trigger callbacks (enter, stay, exit), and the raw side reads
// every touching manifold's points as such a callback would. Then the bake of a 20-room floor's
// navigation mesh. Run, comparing the two sides in turns:
// taskset -c 0 build/default/rezo_bench --benchmark_filter='Room|Bake' --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/nav/crowd_agent_params.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace rezo {
namespace {

// Both sides advance by this one step, and the raw side's damping is worked out from it, so a new
// value changes the two alike.
constexpr float kStep = 0.02f;

// --- the room, described once for both sides ---------------------------------------------

struct BoxSpec {
    // The position is the box's centre and the size its full extents; the raw side halves the
    // size, since Bullet's box shape takes half extents.
    Vec3 position, size;
};
// The lists pair up by index: spheres[i] starts with sphereVelocities[i], and agentA[i] goes with
// agentB[i], so each pair must grow together.
struct Room {
    std::vector<BoxSpec> statics, triggers, boxes;
    std::vector<Vec3> spheres, sphereVelocities;
    std::vector<Vec3> agentA, agentB;  // each agent walks from A to B and back
};

// Nothing here is random, so each call gives the same room and the two sides start from equal
// scenes.
Room MakeRoom() {
    Room r;
    // The floor's top lies at y = 0 (-0.5 plus half of 1), and the walls' inner faces at 20.5 -
    // 0.5 = 20 meet its edge.
    r.statics.push_back({{0, -0.5f, 0}, {40, 1, 40}});
    r.statics.push_back({{0, 2, 20.5f}, {42, 4, 1}});
    r.statics.push_back({{0, 2, -20.5f}, {42, 4, 1}});
    r.statics.push_back({{20.5f, 2, 0}, {1, 4, 42}});
    r.statics.push_back({{-20.5f, 2, 0}, {1, 4, 42}});
    // A row of pillars across the agents' way at z = 3, from x = -14 to 14, so that paths between
    // z = -12 and z = 14 have to go round them.
    for (int i = 0; i < 8; ++i) r.statics.push_back({{-14.0f + 4 * i, 1.5f, 3}, {1, 3, 1}});
    // A grid of ten by ten, 4 apart: i = 37 gives column 7 and row 3, so x = 10 and z = -6. The
    // integer division picks the row.
    for (int i = 0; i < 100; ++i) r.triggers.push_back({{-18.0f + 4 * (i % 10), 1, -18.0f + 4 * (i / 10)}, {1.5f, 2, 1.5f}});
    // Ten rows of twenty. A box's lower face starts at 0.35 - 0.3 = 0.05 above the floor, so the
    // boxes first drop and come to rest during the warm-up steps.
    for (int i = 0; i < 200; ++i) r.boxes.push_back({{-17.0f + 1.8f * (i % 20), 0.35f, -17.0f + 1.8f * (i / 20)}, {0.6f, 0.6f, 0.6f}});
    for (int i = 0; i < 30; ++i) {
        // Each sphere's heading is turned 2.39996 rad from the last, which spreads the 30
        // directions round the circle. The speed is 25 for all, and level.
        const float a = 0.7f + i * 2.39996f;
        r.spheres.push_back({-10.0f + (i % 6) * 4, 0.5f, 8.0f + (i / 6) * 2});
        r.sphereVelocities.push_back({25 * std::cos(a), 0, 25 * std::sin(a)});
    }
    // The ends are mirrored in x, so the paths cross in the middle and the agents must avoid each
    // other: agent 0 goes from x = -18 to 18, agent 59 from 17.4 to -17.4.
    for (int i = 0; i < 60; ++i) {
        r.agentA.push_back({-18.0f + 0.6f * i, 0, -12});
        r.agentB.push_back({18.0f - 0.6f * i, 0, 14});
    }
    return r;
}

// --- through our layer -----------------------------------------------------------------------

// Takes every callback and reads what it is told, as game code does.
class ContactListener : public Behaviour {
public:
    long calls = 0;
    float seen = 0;

protected:
    void OnCollisionEnter(const Collision& c) override { Read(c); }
    void OnCollisionStay(const Collision& c) override { Read(c); }
    void OnCollisionExit(const Collision& c) override { Read(c); }
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }

private:
    void Read(const Collision& c) {
        ++calls;
        for (const ContactPoint& p : c.contacts) seen += p.normal.y;
    }
};

// The runtime is declared first, so it exists before the objects are made and outlives the plain
// pointers kept in agents.
struct OurRoom {
    Runtime runtime;
    std::vector<NavMeshAgent*> agents;
    std::vector<bool> towardB;
    Room room = MakeRoom();

    explicit OurRoom(bool listeners = false) {
        runtime.scenes().Register("Room", 0, [](Scene&) {});
        runtime.scenes().LoadSceneImmediately("Room");
        Time::SetFixedDeltaTime(kStep);
        for (const BoxSpec& s : room.statics) Make(s, false);
        for (const BoxSpec& s : room.triggers) Make(s, true);
        // Baked once the fixed boxes stand but before any moving body is made, so the loose boxes
        // and spheres leave no holes in the mesh.
        NavMesh::Build(runtime.scenes().activeScene(), LayerMask::Everything());
        for (const BoxSpec& s : room.boxes) {
            GameObject& o = Make(s, false);
            // Replaces the bouncing material that Make gave the box; with 0.6 and 0 it matches the
            // raw boxes, which set friction 0.6 and keep Bullet's zero restitution.
            o.GetComponent<BoxCollider>()->SetMaterial({0.6f, 0});
            o.AddComponent<Rigidbody>();
            if (listeners) o.AddComponent<ContactListener>();
        }
        for (size_t i = 0; i < room.spheres.size(); ++i) {
            GameObject& o = GameObject::Create("Sphere");
            o.transform().SetPosition(room.spheres[i]);
            o.AddComponent<SphereCollider>(0.1f).SetMaterial({0, 1});
            RigidbodyDef def;
            def.mass = 0.1f;
            def.useGravity = false;
            // At speed 25 a sphere moves 0.5 in a step, more than twice its 0.2 diameter, so
            // checks at the step's end alone could miss a contact.
            def.collisionDetectionMode = CollisionDetectionMode::Continuous;
            o.AddComponent<Rigidbody>(def).SetVelocity(room.sphereVelocities[i]);
            if (listeners) o.AddComponent<ContactListener>();
        }
        for (size_t i = 0; i < room.agentA.size(); ++i) {
            GameObject& o = GameObject::Create("Agent");
            o.transform().SetPosition(room.agentA[i]);
            NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
            a.SetDestination(room.agentB[i]);
            agents.push_back(&a);
            towardB.push_back(true);
        }
        // One second of simulated time before measuring, so the boxes have landed and the agents
        // are under way. RawRoom runs the same 50 steps.
        for (int i = 0; i < 50; ++i) Step();
    }
    GameObject& Make(const BoxSpec& s, bool trigger) {
        GameObject& o = GameObject::Create("Box");
        o.transform().SetPosition(s.position);
        auto& box = o.AddComponent<BoxCollider>(s.size);
        box.SetIsTrigger(trigger);
        box.SetMaterial({0.6f, 1});  // walls return the fast spheres, as in the raw scene
        return o;
    }
    // Drives physics and agents directly instead of through runtime.Step, which keeps the rest of
    // the frame out of the measured time.
    void Step() {
        PhysicsWorld::Get().PhysicsStep(kStep);
        NavWorld::Get().UpdateAgents(kStep);
        for (size_t i = 0; i < agents.size(); ++i) {
            if (agents[i]->remainingDistance() < 0.5f) {
                // Flipped before the new destination is chosen, so the next line reads the goal at
                // the other end.
                towardB[i] = !towardB[i];
                agents[i]->SetDestination(towardB[i] ? room.agentB[i] : room.agentA[i]);
            }
        }
    }
};

// The static objects of a Bullet world that sleep (Bullet then leaves their bounds alone).
int StaticsAsleep(const btCollisionWorld& world) {
    int asleep = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = world.getCollisionObjectArray()[i];
        asleep += o->isStaticObject() && o->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    }
    return asleep;
}

void BM_RoomStep_Ours(benchmark::State& state) {
    OurRoom r(state.range(0) != 0);
    const int statics = static_cast<int>(r.room.statics.size() + r.room.triggers.size());
    if (StaticsAsleep(PhysicsWorld::Get().bullet()) != statics) {
        state.SkipWithError("the room's static colliders are not asleep");
        return;
    }
    for (auto _ : state) r.Step();
    long calls = 0;
    for (ContactListener* l : FindObjectsOfType<ContactListener>()) calls += l->calls;
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::Get().bodyCount());
    state.counters["agents"] = static_cast<double>(NavWorld::Get().agentCount());
    state.counters["callbacks_per_step"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["statics_asleep"] = statics;
    if (state.range(0) != 0 && calls == 0) state.SkipWithError("no listener heard a contact");
}
// Arg 0: no behaviour listens; arg 1: every moving body has a listener.
BENCHMARK(BM_RoomStep_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// --- Bullet and DetourCrowd directly ---------------------------------------------------------

struct RawRoom {
    // As the first member it is complete before the constructor body asks NavWorld for the mesh,
    // and it is destroyed last, after the crowd that uses the mesh. Its own room is not stepped
    // while the raw one is timed.
    OurRoom navSource;  // only for its baked mesh: the crowd below shares it, read-only
    Room room = MakeRoom();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they must be declared before it: they
    // are then built first and destroyed after it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<int> agents;
    std::vector<bool> towardB;
    std::vector<Vec3> agentPositions;  // where an engine would copy the agents' poses to

    bool listeners = false;
    long calls = 0;
    float seen = 0;

    RawRoom(bool staticBoundsOnce, bool listen) : listeners(listen) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Our layer refreshes the bounds of static colliders only when they move (they sleep
        // after their first step); Bullet's default refreshes every object's bounds every step.
        world.setForceUpdateAllAabbs(!staticBoundsOnce);
        for (const BoxSpec& s : room.statics) Static(s, false);
        for (const BoxSpec& s : room.triggers) Static(s, true);
        for (const BoxSpec& s : room.boxes) {
            auto* shape = Shape(new btBoxShape(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
            Body(shape, 1, s.position, false);
        }
        for (size_t i = 0; i < room.spheres.size(); ++i) {
            auto* shape = Shape(new btSphereShape(0.1f));
            btRigidBody* b = Body(shape, 0.1f, room.spheres[i], true);
            const Vec3 v = room.sphereVelocities[i];
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        crowd->init(kMaxCrowdAgents, kMaxCrowdAgentRadius, NavWorld::Get().detourNavMesh());
        const dtCrowdAgentParams params = CrowdAgentParams(AgentDef{});
        for (size_t i = 0; i < room.agentA.size(); ++i) {
            agents.push_back(crowd->addAgent(&room.agentA[i].x, &params));
            towardB.push_back(true);
            Target(i);
        }
        agentPositions.resize(agents.size());
        Step();
        if (staticBoundsOnce) {
            // Asleep, Bullet leaves their bounds as the first step made them.
            for (const auto& o : objects) {
                if (o->isStaticObject()) o->forceActivationState(ISLAND_SLEEPING);
            }
        }
        for (int i = 1; i < 50; ++i) Step();
    }
    ~RawRoom() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
        dtFreeCrowd(crowd);
    }
    btCollisionShape* Shape(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    void Static(const BoxSpec& s, bool trigger) {
        auto* shape = Shape(new btBoxShape(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        if (!trigger) o->setRestitution(1), o->setFriction(0.6f);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(o));
    }
    btRigidBody* Body(btCollisionShape* shape, float mass, const Vec3& p, bool fast) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // The same body settings as our layer gives these bodies.
        b->setActivationState(DISABLE_DEACTIVATION);
        b->setDamping(0, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
        if (fast) {
            b->setGravity(btVector3(0, 0, 0));
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setRestitution(1);
            b->setFriction(0);
            b->setCcdMotionThreshold(0.05f);
            b->setCcdSweptSphereRadius(0.09f);
        } else {
            b->setFriction(0.6f);
        }
        btRigidBody* raw = b.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(b));
        return raw;
    }
    void Target(size_t i) {
        const dtNavMeshQuery* q = crowd->getNavMeshQuery();
        const Vec3 goal = towardB[i] ? room.agentB[i] : room.agentA[i];
        const float reach[3] = {5, 5, 5};
        dtPolyRef ref = 0;
        float on[3];
        q->findNearestPoly(&goal.x, reach, crowd->getFilter(0), &ref, on);
        crowd->requestMoveTarget(agents[i], ref, on);
    }
    void Step() {
        world.stepSimulation(kStep, 0, kStep);
        if (listeners) {
            // Both sides of every touching pair hear of it, with its points.
            btDispatcher* d = world.getDispatcher();
            for (int i = 0; i < d->getNumManifolds(); ++i) {
                const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
                const int n = m->getNumContacts();
                if (n == 0) continue;
                calls += 2;
                for (int k = 0; k < n; ++k) seen += m->getContactPoint(k).m_normalWorldOnB.y() * 2;
            }
        }
        crowd->update(kStep, nullptr);
        for (size_t i = 0; i < agents.size(); ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(agents[i]);
            agentPositions[i] = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
            const Vec3 goal = towardB[i] ? room.agentB[i] : room.agentA[i];
            if (glm::length(Vec3(goal.x, agentPositions[i].y, goal.z) - agentPositions[i]) < 0.5f) {
                towardB[i] = !towardB[i];
                Target(i);
            }
        }
    }
};

void BM_RoomStep_Raw(benchmark::State& state) {
    RawRoom r(state.range(0) != 0, state.range(1) != 0);
    const int statics = static_cast<int>(r.room.statics.size() + r.room.triggers.size());
    const int asleep = StaticsAsleep(r.world);
    if (asleep != (state.range(0) != 0 ? statics : 0)) {
        state.SkipWithError("the raw room's statics do not sleep as its settings say");
        return;
    }
    r.calls = 0;
    for (auto _ : state) r.Step();
    state.counters["bodies"] = static_cast<double>(r.world.getNumCollisionObjects());
    state.counters["agents"] = static_cast<double>(r.agents.size());
    state.counters["callbacks_per_step"] = static_cast<double>(r.calls) / static_cast<double>(state.iterations());
    state.counters["statics_asleep"] = asleep;
    if (state.range(1) != 0 && r.calls == 0) state.SkipWithError("no contact was read");
}
// First arg 0: Bullet's defaults; 1: static bounds refreshed only on moves, the statics asleep,
// as our layer keeps them.
// Second arg: the raw counterpart of the listeners.
BENCHMARK(BM_RoomStep_Raw)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// --- a floor of 20 rooms joined by halls --------------------------------------------------------

void BM_FloorBake(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("Floor", 0, [](Scene&) {});
    runtime.scenes().LoadSceneImmediately("Floor");
    auto block = [](Vec3 p, Vec3 s) {
        GameObject& o = GameObject::Create("Block");
        o.transform().SetPosition(p);
        o.AddComponent<BoxCollider>(s);
    };
    // 5 x 4 rooms of 14 x 14, 22 apart, each with walls (doorways 4 wide) and a few pillars,
    // halls 4 wide between neighbours in a row and down one side.
    constexpr float kRoom = 14, kPitch = 22;
    // Room centres run from (0, 0) to (88, 66) in x and z.
    for (int gx = 0; gx < 5; ++gx) {
        for (int gz = 0; gz < 4; ++gz) {
            const Vec3 c(gx * kPitch, 0, gz * kPitch);
            block(c + Vec3(0, -0.5f, 0), {kRoom, 1, kRoom});
            // Sides 0 and 1 are the walls along x, at z offsets -7.5 and 7.5; sides 2 and 3 run
            // along z at the same offsets in x.
            for (int side = 0; side < 4; ++side) {
                const bool alongX = side < 2;
                const float off = (side % 2 ? 1 : -1) * (kRoom / 2 + 0.5f);
                // Each wall is two pieces of (14 - 4) / 2 = 5. Centred 2 + 2.5 = 4.5 from the
                // middle, they cover 2 to 7 on either side and leave the doorway from -2 to 2.
                const float seg = (kRoom - 4) / 2;
                for (int half = 0; half < 2; ++half) {
                    const float along = (half ? 1 : -1) * (2 + seg / 2);
                    const Vec3 p = alongX ? c + Vec3(along, 1.5f, off) : c + Vec3(off, 1.5f, along);
                    block(p, alongX ? Vec3(seg, 3, 1) : Vec3(1, 3, seg));
                }
            }
            // The low bit of k picks the side in x and the high bit the side in z, which puts one
            // pillar in each quarter of the room.
            for (int k = 0; k < 4; ++k) block(c + Vec3(k % 2 ? 3.5f : -3.5f, 1.5f, k / 2 ? 3.5f : -3.5f), {1, 3, 1});
            // The hall floor is 22 - 14 = 8 long and centred at 11, so it spans 7 to 15, from this
            // room's edge to the next one's.
            if (gx < 4) block(c + Vec3(kPitch / 2, -0.5f, 0), {kPitch - kRoom, 1, 4});
            // Only the first column is joined in z. With four halls in each of the four rows and
            // these three, 19 halls link all 20 rooms.
            if (gz < 3 && gx == 0) block(c + Vec3(0, -0.5f, kPitch / 2), {4, 1, kPitch - kRoom});
        }
    }
    Scene& scene = runtime.scenes().activeScene();
    // The scene is built once and stays unchanged, so each iteration times a full bake of the same
    // geometry.
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(scene, LayerMask::Everything()));
    state.counters["polygons"] = static_cast<double>(NavMesh::polygonCount());
}
BENCHMARK(BM_FloorBake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace rezo
