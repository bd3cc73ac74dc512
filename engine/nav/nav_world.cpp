/*
 * Bakes a flat list of triangles into a one-tile Detour mesh with Recast and moves the registered
 * agents over it with a DetourCrowd. A build first drops the old mesh, runs the Recast stages out
 * of a private memory arena, hands the result to Detour and then puts the agents already
 * registered back on it. Each frame objects moved from outside are fed into the crowd, the crowd
 * takes a step, and its positions are written back to the transforms. An agent's crowdIndex_ ties
 * it to its crowd slot, with -1 meaning it is on no mesh, and syncedVersion_ tells the crowd's own
 * transform writes from those of others.
 */
#include "engine/nav/nav_world.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vector_math.h"
#include "engine/nav/bake_rasterizer.h"
#include "engine/nav/crowd_agent_params.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/core/debug_lines.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace rezo {
namespace {

// Links bake and search: Build sets this flag on walkable polygons and the query filter asks for
// it, so a polygon left at 0 is found by no query.
constexpr unsigned short kWalkFlag = 1;

// Recast's memory during one bake. A bake touches tens of megabytes once (a grid of the floor's
// whole extent, span pools, distance and region buffers), so it is handed out from one mapping
// backed by huge pages where the system allows: far fewer page faults than from the heap. Blocks
// freed at the end of the mapping are taken back, so one stage's scratch serves the next; all of
// it goes when the bake ends. Where the memory lies makes no difference to what Recast computes.
class BakeArena {
public:
    // When the mapping fails, base_ stays null and the hooks are not installed, so Recast goes on
    // with its usual allocator and the destructor has nothing to undo.
    BakeArena() {
        void* p = mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) return;
        base_ = static_cast<char*>(p);
        // Only a hint, so its result is not checked: the mapping works with ordinary pages too.
        madvise(base_, kReserve, MADV_HUGEPAGE);
        current_ = this;
        rcAllocSetCustom(&Alloc, &Free);
    }
    // Everything Recast allocated must be freed before this runs, as its blocks vanish with the
    // mapping. Null hooks give Recast its default allocator back.
    ~BakeArena() {
        if (!base_) return;
        rcAllocSetCustom(nullptr, nullptr);
        current_ = nullptr;
        munmap(base_, kReserve);
    }
    // A copy would unmap the same range a second time.
    BakeArena(const BakeArena&) = delete;
    BakeArena& operator=(const BakeArena&) = delete;

private:
    static constexpr size_t kReserve = size_t(4) << 30;  // address space, not memory
    static constexpr size_t kNone = ~size_t(0);
    // The alignment keeps the header a multiple of 16 bytes, so the block that follows it is
    // aligned to 16 as well.
    struct alignas(16) Header {
        size_t previous;  // the block before this one, or kNone
        size_t freed;
    };

    // Hands out the next bytes at the end of the used part. With a 16-byte header, a request for
    // 20 bytes is rounded up to 32 and takes 48. When the mapping has no room left the block comes
    // from malloc, and Free tells the two apart by address.
    static void* Alloc(size_t size, rcAllocHint) {
        BakeArena& a = *current_;
        const size_t need = sizeof(Header) + (size + 15) / 16 * 16;
        if (need > kReserve - a.used_) return std::malloc(size);
        Header* h = a.At(a.used_);
        h->previous = a.last_;
        h->freed = 0;
        a.last_ = a.used_;
        a.used_ += need;
        return h + 1;
    }
    // Marks the block, then takes back the run of freed blocks at the end. With A, B and C in
    // order, freeing B gives nothing back yet; freeing C then drops both, and the next block
    // starts where B did.
    static void Free(void* ptr) {
        if (!ptr) return;
        BakeArena& a = *current_;
        char* p = static_cast<char*>(ptr);
        // An address outside the mapping came from the malloc fallback and has no header in front
        // of it.
        if (p < a.base_ || p >= a.base_ + kReserve) return std::free(ptr);
        (static_cast<Header*>(ptr) - 1)->freed = 1;
        while (a.last_ != kNone && a.At(a.last_)->freed) {
            a.used_ = a.last_;
            a.last_ = a.At(a.last_)->previous;
        }
    }
    Header* At(size_t offset) const { return reinterpret_cast<Header*>(base_ + offset); }

    // Recast's hooks are plain functions without a context argument, so they reach the arena
    // through this pointer. Only one arena may therefore live at a time.
    static inline BakeArena* current_ = nullptr;
    char* base_ = nullptr;
    size_t used_ = 0;
    size_t last_ = kNone;
};

std::string Describe(const Vec3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

}  // namespace

struct NavWorld::Impl {
    // Null whenever no bake is in place, which is what the other methods test. The query and the
    // crowd exist from the start but are of use only once Build has initialised them with a mesh.
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    std::vector<std::pair<Vec3, Vec3>> edges;  // the mesh outline, for the debug view
    int polygons = 0;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    // The query and the crowd refer to the mesh, so it goes last.
    ~Impl() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
    }
    // Points found on the mesh lately: a room of agents sent after the player in one frame asks
    // about the same point over and over, and an agent holding still about its own spot. The
    // answer is the mesh's alone, so it is kept for as long as the mesh is; points are matched
    // bit for bit, each in a slot chosen by its bits.
    struct Found {
        // Null marks an empty slot; Nearest looks here only with a mesh, so an empty slot cannot
        // match.
        const dtNavMesh* mesh = nullptr;
        uint32_t key[6] = {};
        dtPolyRef ref = 0;
        Vec3 at{0};
    };
    // Mutable because Nearest fills it although it is const.
    mutable std::array<Found, 64> found;

    // Needed whenever the mesh goes: a later mesh may be allocated at the same address, and the
    // pointer kept in a slot would then let old polygon references through.
    void ForgetFound() { found.fill(Found{}); }

    // `reach` is the half size of the search box on each axis. Only hits are remembered, so a
    // point off the mesh is searched for again on each call. `out` is written only on success.
    bool Nearest(const Vec3& p, const Vec3& reach, dtPolyRef& ref, Vec3& out) const {
        if (!mesh) return false;
        const float values[6] = {p.x, p.y, p.z, reach.x, reach.y, reach.z};
        uint32_t key[6];
        std::memcpy(key, values, sizeof key);
        uint32_t h = 2166136261u;
        for (const uint32_t k : key) h = (h ^ k) * 16777619u;
        // The modulo looks at the low six bits alone, and after the multiplications these depend
        // only on the low bits of the input. Round floats have zeros there (1.0 is 0x3F800000, 2.0
        // is 0x40000000), so without folding the high half in they would crowd into one slot.
        Found& slot = found[(h ^ (h >> 16)) % found.size()];
        if (slot.mesh == mesh && std::memcmp(slot.key, key, sizeof key) == 0) {
            ref = slot.ref;
            out = slot.at;
            return true;
        }
        float nearest[3];
        ref = 0;
        // Detour reports success with a zero reference when the box holds no polygon, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(&p.x, &reach.x, &filter, &ref, nearest)) || ref == 0) return false;
        out = Vec3(nearest[0], nearest[1], nearest[2]);
        slot.mesh = mesh;
        std::memcpy(slot.key, key, sizeof key);
        slot.ref = ref;
        slot.at = out;
        return true;
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

// The agents may outlive the world, so they are left as if never added: off the mesh and inactive.
NavWorld::~NavWorld() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->active_ = false;
    }
}

// Tests for a runtime first, so it may be called when there is none; Get goes straight to the
// current one.
NavWorld* NavWorld::Find() {
    return Runtime::Exists() ? Runtime::Current().FindService<NavWorld>() : nullptr;
}

NavWorld& NavWorld::Get() { return Runtime::Current().Service<NavWorld>(); }

bool NavWorld::hasMesh() const { return impl_->mesh != nullptr; }
dtNavMesh* NavWorld::detourNavMesh() const { return impl_->mesh; }
int NavWorld::polygonCount() const { return impl_->polygons; }

// Agents stay registered and keep their destination, so that a following Build can put them back.
// The query is kept and still refers to the freed mesh until it is initialised again, so nothing
// may use it without first testing for a mesh, as Nearest does.
void NavWorld::Clear() {
    Impl& m = *impl_;
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    if (m.mesh) dtFreeNavMesh(m.mesh);
    m.mesh = nullptr;
    m.ForgetFound();
    m.edges.clear();
    m.polygons = 0;
    builtFrom_ = nullptr;
    // The crowd is bound to the mesh it was initialised with, so a fresh one takes its place. It
    // has no agent slots until Build initialises it, which is why the indices were reset above.
    dtFreeCrowd(m.crowd);
    m.crowd = dtAllocCrowd();
}

// Three consecutive points make a triangle, with no sharing of vertices. The old mesh is gone even
// when this bake fails.
bool NavWorld::Build(const std::vector<Vec3>& triangles, const NavMeshBuildSettings& s, const Scene* from) {
    Clear();
    builtFrom_ = from;
    if (triangles.size() < 3) {
        Log::Warning("navigation mesh: no static colliders to bake");
        return false;
    }
    const int nverts = static_cast<int>(triangles.size());
    const int ntris = nverts / 3;
    std::vector<float> verts(static_cast<size_t>(nverts) * 3);
    std::vector<int> tris(static_cast<size_t>(nverts));
    // Starts inside out, so the first vertex sets both ends.
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < nverts; ++i) {
        const Vec3& v = triangles[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            verts[static_cast<size_t>(i * 3 + k)] = v[k];
            bmin[k] = std::min(bmin[k], v[k]);
            bmax[k] = std::max(bmax[k], v[k]);
        }
        tris[static_cast<size_t>(i)] = i;
    }
    // Room overhead for agents standing on the highest floor.
    bmax[1] += s.agentHeight;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // The agent's sizes become whole cells, each rounded to the strict side: clearance and radius
    // up, climb down. With the defaults, height 2.0 over 0.2 gives 10 cells, climb 0.4 gives 2,
    // and radius 0.5 over 0.3 is 1.67, so 2 cells or 0.6 units.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: 4 square units at a cell size of 0.3 are 4 / 0.09, so 44 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Detour polygons hold at most six vertices; a larger value would make dtCreateNavMeshData
    // fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Declared before the first Recast allocation and alive until the function returns, after the
    // frees below.
    BakeArena arena;
    rcContext ctx(false);
    // Each stage runs only when all before it succeeded, and a failure falls through to the shared
    // clean-up instead of returning early.
    bool ok = true;
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    // The zeros matter: rcMarkWalkableTriangles writes only the faces within the slope limit, and
    // the others must already read as RC_NULL_AREA.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    ok = ok && rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
        // Reorders `tris` and `areas`, which nothing below reads again.
        ok = RasterizeBake(ctx, verts, tris, areas, cfg, *hf, s.rasterizationShortcuts);
    }
    if (ok) {
        // The order counts: this filter can make a span walkable, while the two after it only take
        // that away, so what it adds is still tested for ledges and headroom.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    }
    // Shrinks the walkable area by the agent's radius before regions are formed, so that a path
    // may treat the agent as a point.
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // rcBuildRegions grows its regions from these distances, so this comes first.
    ok = ok && rcBuildDistanceField(&ctx, *chf);
    ok = ok && rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    ok = ok && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    ok = ok && rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    ok = ok && rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);

    unsigned char* data = nullptr;
    int dataSize = 0;
    // Recast can succeed and still leave no polygon; that counts as a failed bake.
    if (ok && pmesh->npolys > 0) {
        for (int i = 0; i < pmesh->npolys; ++i) {
            pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        }
        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // World units here, unlike the cell counts in `cfg`.
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.agentMaxClimb;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        // Detour allocates `data` itself, outside the arena, so it may outlive the bake. It
        // belongs to this function until the mesh's init takes it over.
        ok = dtCreateNavMeshData(&params, &data, &dataSize);
    } else {
        ok = false;
    }
    // The outline for the debug view, from the polygons' vertices.
    Impl& m = *impl_;
    if (ok) {
        const int nvp = pmesh->nvp;
        for (int i = 0; i < pmesh->npolys; ++i) {
            // Each polygon takes twice nvp entries, its vertex indices and then its neighbours;
            // with nvp 6 polygon 2 starts at entry 24.
            const unsigned short* p = &pmesh->polys[i * nvp * 2];
            for (int j = 0; j < nvp && p[j] != RC_MESH_NULL_IDX; ++j) {
                // The next corner, or the first again after the last: a triangle has a null index
                // in slot 3, so corner 2 joins corner 0.
                const int k = (j + 1 < nvp && p[j + 1] != RC_MESH_NULL_IDX) ? j + 1 : 0;
                auto at = [&](int v) {
                    const unsigned short* q = &pmesh->verts[p[v] * 3];
                    // Grid units back to world units, drawn one cell higher than the vertex.
                    return Vec3(pmesh->bmin[0] + q[0] * cfg.cs, pmesh->bmin[1] + (q[1] + 1) * cfg.ch,
                                pmesh->bmin[2] + q[2] * cfg.cs);
                };
                // An edge between two polygons is stored once for each of them.
                m.edges.push_back({at(j), at(k)});
            }
        }
        m.polygons = pmesh->npolys;
    }
    // Freed on success and failure alike, while the arena's hooks are still in place.
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    if (!ok) {
        if (data) dtFree(data);
        m.edges.clear();
        m.polygons = 0;
        Log::Warning("navigation mesh: the static colliders hold no walkable surface");
        return false;
    }
    m.mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes the mesh the owner of `data`, so it is not freed here afterwards.
    // The crowd is initialised for a largest radius, the one CrowdAgentParams clamps to.
    if (dtStatusFailed(m.mesh->init(data, dataSize, DT_TILE_FREE_DATA)) || dtStatusFailed(m.query->init(m.mesh, 4096)) ||
        !m.crowd->init(kMaxCrowdAgents, kMaxCrowdAgentRadius, m.mesh)) {
        Log::Error("navigation mesh: Detour could not take the baked mesh");
        Clear();
        return false;
    }
    // Agents already in the world move onto the new mesh where they stand.
    const std::vector<NavMeshAgent*> agents = agents_;
    // The warning flag is cleared so that an agent out of reach of the new mesh is reported again.
    // Taking off baseOffset turns the object's origin into the point where it stands.
    for (NavMeshAgent* a : agents) {
        a->crowdIndex_ = -1;
        a->warnedOffMesh_ = false;
        if (PlaceAgent(*a, a->transform().position() - Vec3(0, a->def_.baseOffset, 0)) && a->hasPath_) {
            RequestDestination(*a);
        }
    }
    return true;
}

bool NavWorld::SamplePosition(const Vec3& source, const Vec3& reach, Vec3& out) const {
    dtPolyRef ref;
    return impl_->Nearest(source, reach, ref, out);
}

// On false, `corners` may still hold the part of the way that was found.
bool NavWorld::CalculatePath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const {
    corners.clear();
    const Impl& m = *impl_;
    const Vec3 reach(NavMeshAgent::kPlacementReach);
    dtPolyRef a, b;
    Vec3 pa, pb;
    if (!m.Nearest(start, reach, a, pa) || !m.Nearest(end, reach, b, pb)) return false;
    dtPolyRef path[256];
    int count = 0;
    // findPath also succeeds with a partial path, ending at the polygon nearest to the goal, so
    // success here does not yet mean the goal was reached; the distance test at the end decides
    // that.
    if (dtStatusFailed(m.query->findPath(a, b, &pa.x, &pb.x, &m.filter, path, &count, 256)) || count == 0) return false;
    float straight[256 * 3];
    int n = 0;
    // The status is not needed: when nothing was written, n stays 0 and the empty list returns
    // false.
    m.query->findStraightPath(&pa.x, &pb.x, path, count, straight, nullptr, nullptr, &n, 256);
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    // A path that ends short of the goal (the goal's island is not reachable) does not count.
    return !corners.empty() && glm::length(corners.back() - pb) < 0.1f;
}

// ----------------------------------------------------------------------------------------------
// Agents.

dtCrowdAgentParams CrowdAgentParams(const AgentDef& d) {
    dtCrowdAgentParams p{};
    p.radius = std::min(d.radius, kMaxCrowdAgentRadius);
    p.height = d.height;
    p.maxAcceleration = d.acceleration;
    p.maxSpeed = d.speed;
    // Both ranges grow with the clamped radius: 0.5 gives 6 units for neighbours and walls and 15
    // for path shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // An index into the crowd's table of avoidance settings, not an amount.
    p.obstacleAvoidanceType = 3;
    // Slot 0 of the crowd's own filters, not Impl::filter. Its default lets through polygons with
    // any flag set, so those flagged by the bake pass.
    p.queryFilterType = 0;
    return p;
}

// Keeps the list sorted by creation order, which the binary search relies on, so the order of
// activation does not affect the passes over it. Without a mesh the agent just waits in the list
// for Build to place it.
void NavWorld::AddAgent(NavMeshAgent& a) {
    if (a.active_) return;
    a.active_ = true;
    agents_.insert(std::upper_bound(agents_.begin(), agents_.end(), &a,
                                    [](const NavMeshAgent* x, const NavMeshAgent* y) {
                                        return x->creationOrder() < y->creationOrder();
                                    }),
                   &a);
    if (impl_->mesh) PlaceAgent(a, a.transform().position() - Vec3(0, a.def_.baseOffset, 0));
}

void NavWorld::RemoveAgent(NavMeshAgent& a) {
    if (!a.active_) return;
    a.active_ = false;
    if (a.crowdIndex_ >= 0) impl_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    std::erase(agents_, &a);
}

// Takes a new crowd slot, which starts without a move target, so callers ask for the destination
// again when the agent has a path. On failure the agent is left off the mesh with its object
// unmoved.
bool NavWorld::PlaceAgent(NavMeshAgent& a, const Vec3& position) {
    Impl& m = *impl_;
    if (a.crowdIndex_ >= 0) {
        m.crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }
    dtPolyRef ref;
    Vec3 on;
    const float reach = NavMeshAgent::kPlacementReach;
    if (!m.Nearest(position, Vec3(reach, reach, reach), ref, on)) {
        // One warning until the agent is placed or a new mesh is baked.
        if (!a.warnedOffMesh_) {
            a.warnedOffMesh_ = true;
            Log::Warning("NavMeshAgent on \"" + a.gameObject().name() + "\": no navigation mesh within " +
                         std::to_string(static_cast<int>(reach)) + " units of " + Describe(position) +
                         "; it stays where it is");
        }
        return false;
    }
    const dtCrowdAgentParams params = CrowdAgentParams(a.def_);
    a.crowdIndex_ = m.crowd->addAgent(&on.x, &params);
    // addAgent returns -1 when all kMaxCrowdAgents slots are taken.
    if (a.crowdIndex_ < 0) {
        Log::Warning("NavMeshAgent on \"" + a.gameObject().name() + "\": the crowd is full");
        return false;
    }
    a.warnedOffMesh_ = false;
    Transform& t = a.transform();
    t.SetPosition(on + Vec3(0, a.def_.baseOffset, 0));
    // Read after the write above, so that UpdateAgents does not take this move for a push from
    // outside.
    a.syncedVersion_ = t.worldVersion();
    return true;
}

bool NavWorld::RequestDestination(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return false;
    Impl& m = *impl_;
    dtPolyRef ref;
    Vec3 on;
    const float reach = NavMeshAgent::kPlacementReach;
    if (!m.Nearest(a.destination_, Vec3(reach, reach, reach), ref, on)) {
        Log::Warning("NavMeshAgent on \"" + a.gameObject().name() + "\": destination " + Describe(a.destination_) +
                     " is off the navigation mesh");
        return false;
    }
    a.arrived_ = false;
    a.target_ = on;
    // The zero velocity request replaces the crowd's move target, so the agent brakes. Walking on
    // takes another call here once stopped_ is cleared.
    if (a.stopped_) {
        const float zero[3] = {0, 0, 0};
        m.crowd->requestMoveVelocity(a.crowdIndex_, zero);
        return true;
    }
    return m.crowd->requestMoveTarget(a.crowdIndex_, ref, &on.x);
}

// Drops the target but leaves the velocity, so the agent brakes at its own acceleration, unlike on
// arrival in UpdateAgents.
void NavWorld::HaltAgent(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

// Rebuilds all the parameters, avoidance included; SkipIdleAvoidance takes that off again before
// the next step if the agent is still.
void NavWorld::UpdateParameters(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return;
    const dtCrowdAgentParams params = CrowdAgentParams(a.def_);
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &params);
}

Vec3 NavWorld::AgentVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0) return Vec3(0);
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    return Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

// Adds up the legs from the agent through the corners the crowd currently sees. From (0,0,0) with
// corners (3,0,0) and (3,0,4) that is 3 + 4 = 7; if the last one is not the end and the target is
// (3,0,10), another 6 make 13.
float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !a.hasPath_) return 0;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    // Just after a request there are no corners yet, and after arrival the crowd stops renewing
    // them, so the straight distance serves instead.
    if (a.arrived_ || ag->ncorners == 0) return glm::length(a.target_ - at);
    float total = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        total += glm::length(c - at);
        at = c;
    }
    // Beyond the corners the crowd looks ahead to, the rest is taken as a straight line.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::length(a.target_ - at);
    return total;
}

// The crowd samples an avoiding velocity for every walking agent, about 75 candidates each tested
// against every neighbour and wall nearby. An agent whose desired velocity is exactly zero in
// this step gets zero from that search whatever surrounds it (every candidate it tries is the
// zero vector), which is also what it gets without the search. Such an agent is one that holds
// still: no move target and no desired velocity left, a zero velocity request, or a top speed of
// zero with no desired velocity left from the step before. Those skip the search for this step;
// every other agent has it. Nothing the agents do changes, only the time taken.
void NavWorld::SkipIdleAvoidance() {
    Impl& m = *impl_;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
        const auto zero = [](const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; };
        // Compared with exact zero, since only then is the outcome of the search certain. The
        // value is the one left by the step before.
        const bool noDesire = zero(ag->dvel);
        const bool still = (ag->targetState == DT_CROWDAGENT_TARGET_NONE && noDesire) ||
                           (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY && zero(ag->targetPos)) ||
                           (ag->params.maxSpeed == 0 && noDesire);
        const bool avoids = (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
        // Equal means the flag is wrong: still and avoiding, or moving and not avoiding. In both
        // cases the one flip below corrects it; otherwise nothing is written.
        if (still != avoids) continue;
        dtCrowdAgentParams params = ag->params;
        params.updateFlags = static_cast<unsigned char>(params.updateFlags ^ DT_CROWD_OBSTACLE_AVOIDANCE);
        m.crowd->updateAgentParameters(a->crowdIndex_, &params);
    }
}

// Takes in outside moves, steps the crowd, then writes back, in that order: a push not read first
// would be overwritten by the crowd's position.
void NavWorld::UpdateAgents(float dt) {
    Impl& m = *impl_;
    if (!m.mesh || dt <= 0) return;
    // Objects moved by others (a push, a teleport) take their agents along.
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        Transform& t = a->transform();
        if (t.worldVersion() == a->syncedVersion_) continue;
        const Vec3 p = t.position() - Vec3(0, a->def_.baseOffset, 0);
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a->crowdIndex_);
        const Vec3 was(ag->npos[0], ag->npos[1], ag->npos[2]);
        // A jump of more than one unit places the agent afresh and asks for its path again; a
        // smaller one slides it along its corridor, keeping path and velocity.
        if (glm::length(p - was) > 1.0f) {
            if (PlaceAgent(*a, p) && a->hasPath_) RequestDestination(*a);
            continue;
        }
        // The move follows the mesh surface and stops at its edge, so an object pushed off the
        // mesh is brought back by the pass below.
        ag->corridor.movePosition(&p.x, m.query, &m.filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        a->syncedVersion_ = t.worldVersion();
    }
    // Right before the step, after the re-placements above, which hand out fresh parameters with
    // avoidance on.
    SkipIdleAvoidance();
    m.crowd->update(dt, nullptr);
    // A copy kept between frames: the pass below must not see the list change under it.
    passAgents_.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : passAgents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
        Transform& t = a->transform();
        const Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
        const Vec3 v(ag->vel[0], ag->vel[1], ag->vel[2]);
        const Vec3 at = p + Vec3(0, a->def_.baseOffset, 0);
        // Only horizontal motion turns the object, and slow drift does not, which also keeps a
        // zero direction out of LookRotation.
        const Vec3 flat(v.x, 0, v.z);
        if (a->def_.updateRotation && glm::length(flat) > 0.1f) {
            // The turn is capped per step: 120 degrees a second with dt 0.02 allows 2.4 degrees.
            t.SetPositionAndRotation(at, RotateTowards(t.rotation(), LookRotation(flat), a->def_.angularSpeed * dt));
        } else {
            t.SetPosition(at);
        }
        a->syncedVersion_ = t.worldVersion();
        // Near enough: stop and hold.
        if (a->hasPath_ && !a->arrived_ && !a->stopped_ && RemainingDistance(*a) <= std::max(a->def_.stoppingDistance, 0.05f)) {
            // The limit is at least 0.05, since with a stoppingDistance of 0 the agent would
            // hardly ever hit the point exactly. hasPath_ stays true, so a rebuilt mesh or a jump
            // sends the agent to its destination again.
            a->arrived_ = true;
            m.crowd->resetMoveTarget(a->crowdIndex_);
            // It stops where it stands: no braking run past the stopping distance.
            dtCrowdAgent* stopped = m.crowd->getEditableAgent(a->crowdIndex_);
            // The crowd moves an agent by easing vel towards nvel, so anything left in them would
            // carry it on. The zero dvel also lets the next step skip its avoidance search.
            dtVset(stopped->vel, 0, 0, 0);
            dtVset(stopped->nvel, 0, 0, 0);
            dtVset(stopped->dvel, 0, 0, 0);
        }
    }
}

// Other scenes may unload without touching the mesh; only the one it was baked from takes it
// along.
void NavWorld::SceneUnloading(Scene& scene) {
    if (builtFrom_ == &scene) Clear();
}

// Moves the agents first, so the outline is the only part that depends on debug lines being
// enabled.
void NavWorld::AfterInvocations() {
    UpdateAgents(Time::deltaTime());
    if (DebugLines::enabled()) {
        for (const auto& [a, b] : impl_->edges) DebugLines::Add(a, b, Color::cyan);
    }
}

}  // namespace rezo
