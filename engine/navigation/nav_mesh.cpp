/*
 * Turns level triangles into a tiled navigation mesh with Recast and answers path and
 * nearest-point queries on it with Detour. NavMesh::build() lays a grid of tiles over the source's
 * bounds, has buildTile() run the Recast stages for each one, and hands the resulting data to the
 * Detour mesh. The mesh, its query object and the tile count are stored together only once
 * everything has succeeded, so calculatePath() and samplePosition() just test for a query. Both
 * find their polygons through nearest().
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_source.h"

namespace bl {

namespace nav_detail {

namespace {

// Caps both the polygons and the corners of one path. A longer polygon route is cut off before its
// destination, so calculatePath() reports it as partial.
constexpr int kMaxPathPolys = 2048;
// The flag bit that buildTile() sets on walkable polygons and the path filter looks for; the two
// must agree.
constexpr unsigned short kWalkable = 1;

// Detour allocates these objects itself, so they must go back through its own free functions and
// not through delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Recast's working data for one tile, freed when the tile is done.
struct TileWork {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Recast's free functions accept null, so buildTile() can return after any stage and still
    // release just what it had allocated.
    ~TileWork() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

struct MeshState {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    // Declared after mesh so that it is destroyed first, as the query keeps a plain pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    int tiles = 0;
};

namespace {

// Builds one tile's Detour data; empty when the tile has nothing walkable.
std::vector<unsigned char> buildTile(rcContext& ctx, const NavMeshSource& src, const rcConfig& base,
                                     int tx, int ty) {
    rcConfig cfg = base;
    // In metres: 64 cells of 0.5 make a 32 m tile, so tile 1 starts 32 m from the level's minimum.
    // The vertical bounds stay those of the whole level.
    const float tileSize = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + tx * tileSize;
    cfg.bmin[2] = base.bmin[2] + ty * tileSize;
    cfg.bmax[0] = cfg.bmin[0] + tileSize;
    cfg.bmax[2] = cfg.bmin[2] + tileSize;
    // The border lets neighbouring tiles agree where they meet.
    cfg.bmin[0] -= cfg.borderSize * cfg.cs;
    cfg.bmin[2] -= cfg.borderSize * cfg.cs;
    cfg.bmax[0] += cfg.borderSize * cfg.cs;
    cfg.bmax[2] += cfg.borderSize * cfg.cs;
    // The grid has to cover the border on both sides too: 64 cells with a border of 5 give 74.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    TileWork w;
    w.solid = rcAllocHeightfield();
    if (!rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return {};
    const std::vector<float>& verts = src.vertices();
    const std::vector<int>& tris = src.indices();
    const int ntris = static_cast<int>(tris.size() / 3);
    const int nverts = static_cast<int>(verts.size() / 3);
    // Only the triangles that reach into this tile.
    std::vector<int> picked;
    for (int t = 0; t < ntris; ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v =
                &verts[static_cast<std::size_t>(tris[static_cast<std::size_t>(t * 3 + k)]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // Compares bounding boxes on the ground plane, so a triangle may pass without touching the
        // tile; rasterizing clips it away. Height is not tested, as a tile spans the full height
        // of the level.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] ||
            lo[1] > cfg.bmax[2])
            continue;
        picked.insert(picked.end(), {tris[static_cast<std::size_t>(t * 3)],
                                     tris[static_cast<std::size_t>(t * 3 + 1)],
                                     tris[static_cast<std::size_t>(t * 3 + 2)]});
    }
    if (picked.empty()) return {};
    const int npicked = static_cast<int>(picked.size() / 3);
    // Zero is Recast's unwalkable area. Triangles that are too steep keep it but are still
    // rasterized, so that they act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(npicked), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, picked.data(),
                            npicked, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, picked.data(), areas.data(), npicked,
                              *w.solid, cfg.walkableClimb))
        return {};
    // The order matters: this filter can make low obstacles such as kerbs walkable, and the two
    // after it take away ledges and places without headroom, including any just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);

    w.compact = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid,
                                   *w.compact))
        return {};
    // Pulls the surface back from walls by the agent's radius, so that paths can treat the agent
    // as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.compact)) return {};
    // rcBuildRegions() grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *w.compact)) return {};
    if (!rcBuildRegions(&ctx, *w.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};
    w.contours = rcAllocContourSet();
    if (!rcBuildContours(&ctx, *w.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours))
        return {};
    if (w.contours->nconts == 0) return {};
    w.mesh = rcAllocPolyMesh();
    if (!rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.mesh)) return {};
    w.detail = rcAllocPolyMeshDetail();
    if (!rcBuildPolyMeshDetail(&ctx, *w.mesh, *w.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *w.detail))
        return {};
    if (w.mesh->npolys == 0) return {};
    for (int i = 0; i < w.mesh->npolys; ++i) {
        // Recast leaves the flags at zero, and a polygon without flags matches no Detour filter,
        // so queries would never find it.
        if (w.mesh->areas[i] == RC_WALKABLE_AREA) w.mesh->flags[i] = kWalkable;
    }

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = w.mesh->verts;
    p.vertCount = w.mesh->nverts;
    p.polys = w.mesh->polys;
    p.polyAreas = w.mesh->areas;
    p.polyFlags = w.mesh->flags;
    p.polyCount = w.mesh->npolys;
    p.nvp = w.mesh->nvp;
    p.detailMeshes = w.detail->meshes;
    p.detailVerts = w.detail->verts;
    p.detailVertsCount = w.detail->nverts;
    p.detailTris = w.detail->tris;
    p.detailTriCount = w.detail->ntris;
    // Detour wants metres, and gets the sizes as rounded to whole cells: a climb of 0.5 with 0.2 m
    // cells is 2 cells, so 0.4 here.
    p.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    p.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    p.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    p.tileX = tx;
    p.tileY = ty;
    // The polygon mesh's bounds leave out the border that cfg's bounds still include.
    rcVcopy(p.bmin, w.mesh->bmin);
    rcVcopy(p.bmax, w.mesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace

}  // namespace nav_detail

// state_ is never null from here on, so the other methods test its contents and not the pointer.
NavMesh::NavMesh() : state_(std::make_unique<nav_detail::MeshState>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::empty() const {
    return state_->tiles == 0;
}

bool NavMesh::build(const NavMeshSource& source, const NavMeshSettings& s) {
    // Drops the old mesh before anything can fail, so an unsuccessful build leaves this object
    // empty and not with outdated geometry.
    state_ = std::make_unique<nav_detail::MeshState>();
    if (source.empty()) {
        logWarning("navigation mesh: no geometry to build from");
        return false;
    }
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // The lower limits keep the divisions below away from zero and stop tiny cells from blowing up
    // the grid.
    cfg.cs = std::max(s.cellSize, 0.05f);
    cfg.ch = std::max(s.cellHeight, 0.05f);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where its real size would not fit. A radius of 0.6 with 0.5 m cells becomes 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(s.tileCells, 16);
    // The border must be wider than the erosion, or the cut edge of the grid would be eroded like
    // a wall and leave gaps between tiles.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const Vector3 lo = source.boundsMin();
    const Vector3 hi = source.boundsMax();
    cfg.bmin[0] = lo.x;
    cfg.bmin[1] = lo.y;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[1] = hi.y;
    cfg.bmax[2] = hi.z;

    const float tileSize = static_cast<float>(cfg.tileSize) * cfg.cs;
    // A part tile counts as a whole one: 100 m over 32 m tiles gives 4. Geometry with no width
    // still gets one.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileSize)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileSize)));
    if (tilesX * tilesZ > 1 << 14) {
        logError("navigation mesh: ", tilesX * tilesZ, " tiles is too many; use larger cells");
        return false;
    }
    auto mesh = std::unique_ptr<dtNavMesh, nav_detail::NavMeshDeleter>(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // Detour places tiles from this origin, so it must be the same corner that buildTile()
    // measures tx and ty from.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = tileSize;
    params.tileHeight = tileSize;
    // Detour packs tile and polygon numbers into one reference, so these two limits compete for
    // its bits and init() can refuse large values.
    params.maxTiles = tilesX * tilesZ;
    params.maxPolys = 1 << 10;
    if (dtStatusFailed(mesh->init(&params))) {
        logError("navigation mesh: could not set up ", tilesX * tilesZ, " tiles");
        return false;
    }
    rcContext ctx(false);
    int tiles = 0;
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            std::vector<unsigned char> data = nav_detail::buildTile(ctx, source, cfg, x, z);
            // Empty data means either nothing walkable or a failed stage; both leave a hole in the
            // mesh while the build goes on.
            if (data.empty()) continue;
            // With DT_TILE_FREE_DATA the mesh takes over this buffer and releases it with dtFree,
            // so it cannot be the vector's own memory. If addTile() fails, ownership stays here.
            auto* copy =
                static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
            std::memcpy(copy, data.data(), data.size());
            if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA,
                                             0, nullptr))) {
                dtFree(copy);
                continue;
            }
            ++tiles;
        }
    }
    if (tiles == 0) {
        logWarning("navigation mesh: nothing walkable in the geometry");
        return false;
    }
    auto query = std::unique_ptr<dtNavMeshQuery, nav_detail::QueryDeleter>(dtAllocNavMeshQuery());
    // The second argument is the number of search nodes; a search that runs out of them ends with
    // a partial path.
    if (dtStatusFailed(query->init(mesh.get(), 4096))) return false;
    // Moving the pointers does not move the Detour objects, so the query's link to the mesh stays
    // valid.
    state_->mesh = std::move(mesh);
    state_->query = std::move(query);
    state_->tiles = tiles;
    return true;
}

namespace {

bool nearest(const dtNavMeshQuery& q, const dtQueryFilter& filter, Vector3 p, float reach,
             dtPolyRef* ref, float* out) {
    const float centre[3] = {p.x, p.y, p.z};
    // Half-sizes of the search box, twice as far up and down as sideways: a reach of 2 looks 4 m
    // above and below.
    const float extents[3] = {reach, reach * 2, reach};
    *ref = 0;
    if (dtStatusFailed(q.findNearestPoly(centre, extents, &filter, ref, out))) return false;
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // as well.
    return *ref != 0;
}

}  // namespace

bool NavMesh::calculatePath(Vector3 start, Vector3 end, NavMeshPath& path,
                            std::uint32_t areaMask) const {
    path.clear();
    if (!state_->query) return false;
    const dtNavMeshQuery& q = *state_->query;
    dtQueryFilter filter;
    // One walkable area (bit 0 of the mask) for now.
    filter.setIncludeFlags((areaMask & 1u) ? nav_detail::kWalkable : 0);
    dtPolyRef startRef, endRef;
    float s[3], e[3];
    if (!nearest(q, filter, start, 2, &startRef, s) || !nearest(q, filter, end, 2, &endRef, e))
        return false;
    dtPolyRef polys[nav_detail::kMaxPathPolys];
    int count = 0;
    const dtStatus found =
        q.findPath(startRef, endRef, s, e, &filter, polys, &count, nav_detail::kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    float target[3] = {e[0], e[1], e[2]};
    // When the destination cannot be reached, Detour returns the route to the polygon that came
    // closest, so the last polygon tells the two cases apart.
    const bool partial = polys[count - 1] != endRef;
    if (partial) {
        // Aim at the point of the last reachable polygon nearest the destination.
        q.closestPointOnPoly(polys[count - 1], e, target, nullptr);
    }
    std::vector<float> straight(static_cast<std::size_t>(nav_detail::kMaxPathPolys) * 3);
    int corners = 0;
    // Pulls the route tight through the polygons, leaving just the points where it has to turn,
    // plus both ends.
    if (dtStatusFailed(q.findStraightPath(s, target, polys, count, straight.data(), nullptr,
                                          nullptr, &corners, nav_detail::kMaxPathPolys)))
        return false;
    for (int i = 0; i < corners; ++i) {
        const float* c = &straight[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.status = partial ? PathStatus::Partial : PathStatus::Complete;
    return !path.corners.empty();
}

bool NavMesh::samplePosition(Vector3 p, float maxDistance, Vector3* onMesh) const {
    if (!state_->query) return false;
    dtQueryFilter filter;
    dtPolyRef ref;
    float out[3];
    // The minimum keeps the search box from collapsing when maxDistance is 0.
    if (!nearest(*state_->query, filter, p, std::max(maxDistance, 0.01f), &ref, out)) return false;
    const Vector3 hit{out[0], out[1], out[2]};
    // The box reaches further than maxDistance at its corners and vertically: with a limit of 1, a
    // surface 1.8 m below is found but rejected here.
    if (Vector3::distance(hit, p) > maxDistance) return false;
    if (onMesh) *onMesh = hit;
    return true;
}

}  // namespace bl
