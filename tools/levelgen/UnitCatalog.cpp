/*
 * Builds the catalogue of units once and indexes their outline edges by direction. Single pieces
 * take their poses straight from PieceCatalog. Blocks come from a depth-first search that starts
 * with a parallelogram, attaches the partner pieces one after another and keeps the complete
 * figures whose outline is mirror-symmetric. Each figure kept is then expanded into its turned and
 * mirrored poses, and indexEdges runs once a unit's poses are complete.
 */
#include "levelgen/UnitCatalog.h"

#include <algorithm>

#include "levelgen/ConvexTests.h"
#include "levelgen/SilhouetteKey.h"

namespace levelgen {

UnitPose makeUnitPose(std::vector<PiecePlacement> parts, Polygon outline) {
    UnitPose pose;
    pose.parts = std::move(parts);
    pose.outline = std::move(outline);
    const size_t n = pose.outline.size();
    for (size_t i = 0; i < n; ++i) {
        // The last edge wraps round to corner 0. Edges for which directionOf gives a negative
        // value are left out of the index.
        const int dir = directionOf(pose.outline[(i + 1) % n] - pose.outline[i]);
        if (dir >= 0)
            pose.edgesByDirection[static_cast<size_t>(dir)].push_back(static_cast<int>(i));
    }
    return pose;
}

// Must run again whenever poses change, since the entries are positions in that list. Edge 0 of
// pose 2 with direction 3 is stored as {2, 0} in list 3.
void Unit::indexEdges() {
    for (auto& list : edgesByDirection) list.clear();
    for (size_t p = 0; p < poses.size(); ++p)
        for (int d = 0; d < 8; ++d)
            for (int e : poses[p].edgesByDirection[static_cast<size_t>(d)])
                edgesByDirection[static_cast<size_t>(d)].push_back({static_cast<int>(p), e});
}

namespace {

// Every placement of `kind` that shares part of an edge with the outline of `fig` with a
// corner meeting an outline point, and overlaps none of its pieces.
std::vector<PiecePlacement> attachments(const Figure& fig, PieceKind kind) {
    std::vector<PiecePlacement> out;
    const auto& catalog = PieceCatalog::instance();
    const size_t n = fig.loop.size();
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint p = fig.loop[i];
        const LatticePoint q = fig.loop[(i + 1) % n];
        // Touching edges of two counter-clockwise outlines run in opposite directions, which is
        // four steps of 45°: 6 becomes (6 + 4) % 8 = 2.
        const int want = (directionOf(q - p) + 4) % 8;
        for (int id : catalog.posesOf(kind)) {
            const Polygon& v = catalog.pose(id).vertices;
            for (size_t j = 0; j < v.size(); ++j) {
                const LatticePoint u = v[j];
                const LatticePoint w = v[(j + 1) % v.size()];
                if (directionOf(w - u) != want) continue;
                // The first offset puts the piece's u on q, the second puts w on p. For edges of
                // equal length both are the same placement, and the find below drops the second
                // one.
                for (const LatticePoint off : {q - u, p - w}) {
                    PiecePlacement cand{id, off};
                    const Polygon poly = cand.polygon();
                    bool clash = false;
                    for (const auto& other : fig.polygons)
                        if (interiorsOverlap(poly, other)) clash = true;
                    if (!clash && std::find(out.begin(), out.end(), cand) == out.end())
                        out.push_back(cand);
                }
            }
        }
    }
    return out;
}

// All poses of an assembly: 8 turns, with and without mirroring, distinct outlines only.
Unit unitFromAssembly(const Figure& fig) {
    Unit unit;
    for (const auto& p : fig.pieces) unit.kinds.push_back(p.kind());
    const auto& catalog = PieceCatalog::instance();
    std::vector<SilhouetteKey> seen;
    const LatticePoint origin = fig.corners.front();
    for (int m = 0; m < 2; ++m) {
        for (int r = 0; r < 8; ++r) {
            std::vector<PiecePlacement> parts;
            for (const auto& poly : fig.polygons) {
                Polygon t;
                for (const auto& v : poly) {
                    LatticePoint d = v - origin;
                    if (m == 1) d = mirrorX(d);
                    t.push_back(rotate45(d, r));
                }
                LatticePoint shift;
                // One part is pushed per polygon, so parts.size() is the index of the current
                // polygon. This relies on fig.pieces and fig.polygons having the same order.
                const PieceKind kind = fig.pieces[parts.size()].kind();
                // Braced initialisers are evaluated from left to right, so findPose has filled
                // shift before it is copied into the part.
                parts.push_back({catalog.findPose(kind, t, &shift), shift});
            }
            Polygon outline = transformed(fig.corners, r, m == 1);
            SilhouetteKey key = translationKey(outline);
            // Outlines that repeat under a turn are skipped. A square outline keeps only r = 0 and
            // r = 1 of the 16 combinations.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(std::move(key));
            unit.poses.push_back(makeUnitPose(std::move(parts), std::move(outline)));
        }
    }
    unit.indexEdges();
    return unit;
}

void searchBlocks(Figure& fig, const std::vector<PieceKind>& rest, size_t next,
                  std::vector<SilhouetteKey>& seen, std::vector<Unit>& out) {
    if (next == rest.size()) {
        // Symmetry is tested only on the complete figure, because an asymmetric intermediate step
        // can still grow into a symmetric block.
        if (!hasMirrorSymmetry(fig.corners)) return;
        // The kinds are appended as negative numbers, so kind 0 becomes -1 and kind 2 becomes -3.
        // The parallelogram is left out since every block has it.
        SilhouetteKey key = shapeClassKey(fig.corners);
        // One block per outline and piece multiset.
        for (PieceKind k : rest) key.data.push_back(-1 - static_cast<int>(k));
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        seen.push_back(std::move(key));
        out.push_back(unitFromAssembly(fig));
        return;
    }
    for (const auto& cand : attachments(fig, rest[next])) {
        // Each candidate grows its own copy, so sibling branches start from the same figure. A
        // copy whose outline update fails is abandoned with everything that would follow from it.
        Figure grown = fig;
        grown.add(cand);
        if (!grown.updateOutline()) continue;
        searchBlocks(grown, rest, next + 1, seen, out);
    }
}

}  // namespace

const UnitCatalog& UnitCatalog::instance() {
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe.
    static const UnitCatalog catalog;
    return catalog;
}

UnitCatalog::UnitCatalog() {
    const auto& catalog = PieceCatalog::instance();
    for (int k = 0; k < kPieceKindCount; ++k) {
        const auto kind = static_cast<PieceKind>(k);
        Unit& unit = singles_[static_cast<size_t>(k)];
        unit.kinds = {kind};
        for (int id : catalog.posesOf(kind))
            unit.poses.push_back(makeUnitPose({{id, {}}}, catalog.pose(id).vertices));
        unit.indexEdges();
    }
    using K = PieceKind;
    const std::vector<std::vector<K>> partners = {{K::SmallTriangle},
                                                  {K::MediumTriangle},
                                                  {K::Square},
                                                  {K::LargeTriangle},
                                                  {K::SmallTriangle, K::SmallTriangle},
                                                  {K::SmallTriangle, K::MediumTriangle},
                                                  {K::SmallTriangle, K::Square}};
    // Shared by all partner lists. Blocks with equal outlines but different pieces are both kept,
    // because the kinds are part of the key.
    std::vector<SilhouetteKey> seen;
    for (const auto& rest : partners) {
        Figure fig;
        // One starting pose is enough, since unitFromAssembly later adds the turns and mirror
        // images.
        fig.add({catalog.posesOf(K::Parallelogram).front(), {}});
        // Has to come before the search, because attachments walks the edges of fig.loop.
        fig.updateOutline();
        searchBlocks(fig, rest, 0, seen, blocks_);
    }
}

}  // namespace levelgen
