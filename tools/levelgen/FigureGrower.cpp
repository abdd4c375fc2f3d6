/*
 * Grows random figures piece by piece, either freely or mirror-symmetric about a vertical axis.
 * Each step collects candidate placements that lay an edge of a unit (a piece or a block of
 * pieces) against an edge of the current outline, drops those that overlap the figure, and hands
 * the rest to tryCandidates. That method takes the most compact one that keeps a clean outline and
 * enough shared edge. The next step draws its edges from the outline just recomputed, so fig.loop
 * must be current before each placement. A step that keeps failing abandons the whole figure.
 */
#include "levelgen/FigureGrower.h"

#include <algorithm>
#include <cmath>

#include "levelgen/ConvexTests.h"

namespace levelgen {

namespace {

// Builds the hull counter-clockwise from sorted points: a left to right pass gives the lower
// chain, a pass back gives the upper one. Duplicates are removed first, and fewer than three
// distinct points are returned as they are.
std::vector<std::pair<double, double>> convexHull(std::vector<std::pair<double, double>> pts) {
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    auto cross = [](const auto& o, const auto& a, const auto& b) {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
    };
    // Each pass pushes a point at most once, so twice the point count is enough room.
    std::vector<std::pair<double, double>> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-12) --k;
        hull[k++] = pts[i];
    }
    // The bound t keeps this pass from popping the end of the lower chain; it may remove only
    // points it added itself.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 1e-12) --k;
        hull[k++] = pts[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is a repeat and is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// Shoelace sum over the hull, positive because the hull runs counter-clockwise. For the unit
// square the terms add up to 2, giving 1; one or two points give 0.
double convexHullArea(std::vector<std::pair<double, double>> pts) {
    const auto hull = convexHull(std::move(pts));
    double a = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const auto& p = hull[i];
        const auto& q = hull[(i + 1) % hull.size()];
        a += p.first * q.second - q.first * p.second;
    }
    return a / 2;
}

// Two distinct points count as a flat loop, there and back, so points 1 apart give 2.
double convexHullPerimeter(std::vector<std::pair<double, double>> pts) {
    const auto hull = convexHull(std::move(pts));
    double len = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const auto& p = hull[i];
        const auto& q = hull[(i + 1) % hull.size()];
        len += std::hypot(q.first - p.first, q.second - p.second);
    }
    return len;
}

namespace {

std::vector<Polygon> shiftedPolygons(const std::vector<PiecePlacement>& parts) {
    std::vector<Polygon> out;
    for (const auto& p : parts) out.push_back(p.polygon());
    return out;
}

// Moves all parts by the same offset, which keeps the arrangement inside a block intact.
std::vector<PiecePlacement> shiftedParts(const UnitPose& pose, LatticePoint offset) {
    std::vector<PiecePlacement> parts = pose.parts;
    for (auto& p : parts) p.offset = p.offset + offset;
    return parts;
}

// Reflects x to axis - x, so axis is twice the position of the mirror line. Sorting drops start
// point and winding, which a reflection changes, and lets symmetricAbout compare plain point sets.
Polygon sortedMirror(const Polygon& poly, LatticeNum axis) {
    Polygon m = poly;
    for (auto& p : m) p = {axis - p.x, p.y};
    std::sort(m.begin(), m.end());
    return m;
}

bool symmetricAbout(const Polygon& outline, LatticeNum axis) {
    Polygon s = outline;
    std::sort(s.begin(), s.end());
    return sortedMirror(outline, axis) == s;
}

}  // namespace

// The bounding boxes rule out distant pieces before the exact test. Only interiors count, so
// pieces that share an edge do not clash. The new polygons are not tested against one another;
// placePair does that itself.
bool FigureGrower::clashes(const Figure& fig, const std::vector<Polygon>& polys) const {
    for (const auto& poly : polys) {
        const Bounds b = Bounds::of(poly);
        for (const auto& other : fig.polygons) {
            if (!b.mayTouch(Bounds::of(other))) continue;
            if (interiorsOverlap(poly, other)) return true;
        }
    }
    return false;
}

// The hull perimeter of the figure with the new polygons, where smaller means more compact. The
// silhouette's corners are enough to stand for the placed pieces, so fig.corners must be up to
// date.
double FigureGrower::compactnessWith(const Figure& fig, const std::vector<Polygon>& polys) const {
    std::vector<std::pair<double, double>> pts;
    for (const auto& c : fig.corners) pts.push_back({c.dx(), c.dy()});
    for (const auto& poly : polys)
        for (const auto& v : poly) pts.push_back({v.dx(), v.dy()});
    return convexHullPerimeter(std::move(pts));
}

void FigureGrower::orderForGrowth(std::vector<PieceKind>& pieces) {
    rng_.shuffle(pieces);
    // Often the large pieces first: a solid body with the small pieces as features.
    if (rng_.chance(0.6)) {
        // The stable sort keeps the shuffled order among pieces of equal area.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](PieceKind a, PieceKind b) { return pieceArea(a) > pieceArea(b); });
    }
}

// Tries the candidates from the smallest spread up and takes the first that passes. Each trial
// works on a copy, so fig is unchanged when none fits.
bool FigureGrower::tryCandidates(Figure& fig, std::vector<Candidate>& cands) {
    std::stable_sort(cands.begin(), cands.end(),
                     [](const Candidate& a, const Candidate& b) { return a.spread < b.spread; });
    const double before = perimeterOf(fig.loop);
    for (const auto& c : cands) {
        Figure next = fig;
        double added = 0;
        for (const auto& part : c.parts) {
            next.add(part);
            added += perimeterOf(next.polygons.back());
        }
        // Lack of overlap is not enough: a placement can still enclose a hole or touch at a mere
        // point, which updateOutline refuses.
        if (!next.updateOutline() || !hasCleanOutline(next, limits_)) continue;
        // Twice the shared length; a mirrored pair may also share its axis edge.
        const double shared = (before + added - perimeterOf(next.loop)) / 2;
        // Two unit squares joined along a full side have perimeters 4 and 4 before and 6 after, so
        // they share (4 + 4 - 6) / 2 = 1. The demand grows with the number of parts, and the small
        // tolerance absorbs rounding in the summed lengths.
        if (shared >= limits_.minContact * static_cast<double>(c.parts.size()) - 1e-9) {
            fig = std::move(next);
            return true;
        }
    }
    return false;
}

// Samples up to `choices` placements at random. Since fig does not change while they are gathered,
// they are alternatives for the same step, of which tryCandidates keeps at most one.
bool FigureGrower::placeUnit(Figure& fig, const Unit& unit, int choices) {
    std::vector<Candidate> cands;
    const size_t n = fig.loop.size();
    // Draws can be wasted on an edge without a partner or on a clash, so the cap ends the search
    // on a crowded outline; 5 choices allow 160 draws.
    const int maxDraws = 24 * choices + 40;
    for (int draw = 0; draw < maxDraws && static_cast<int>(cands.size()) < choices; ++draw) {
        const size_t i = rng_.below(static_cast<uint32_t>(n));
        const LatticePoint p = fig.loop[i];
        const LatticePoint q = fig.loop[(i + 1) % n];
        // Directions count eighths of a turn, so adding 4 gives the opposite one, for example 6
        // becomes 2. Both outlines run counter-clockwise, so edges in opposite directions put the
        // two bodies on opposite sides of the shared line.
        const auto& options =
            unit.edgesByDirection[static_cast<size_t>((directionOf(q - p) + 4) % 8)];
        if (options.empty()) continue;
        const auto [poseIdx, edgeIdx] = options[rng_.below(static_cast<uint32_t>(options.size()))];
        const UnitPose& pose = unit.poses[static_cast<size_t>(poseIdx)];
        const LatticePoint u = pose.outline[static_cast<size_t>(edgeIdx)];
        const LatticePoint w =
            pose.outline[(static_cast<size_t>(edgeIdx) + 1) % pose.outline.size()];
        // The edges line up at one end, either u on q or w on p. With p (0,0), q (2,0), u (1,1)
        // and w (0,1), the first choice covers x from 1 to 2 and the second from 0 to 1. Edges of
        // equal length coincide either way.
        const LatticePoint offset = rng_.chance(0.5) ? q - u : p - w;
        Candidate c{shiftedParts(pose, offset), 0};
        const auto polys = shiftedPolygons(c.parts);
        if (clashes(fig, polys)) continue;
        c.spread = compactnessWith(fig, polys);
        cands.push_back(std::move(c));
    }
    return !cands.empty() && tryCandidates(fig, cands);
}

// Places the first piece in a random pose, then attaches the others one at a time. There is no
// backtracking: a piece that fails three rounds of fresh draws ends the attempt with nothing.
std::optional<Figure> FigureGrower::grow(const std::vector<PieceKind>& pieces, int choices) {
    if (pieces.empty()) return std::nullopt;
    std::vector<PieceKind> order = pieces;
    orderForGrowth(order);
    const auto& catalog = UnitCatalog::instance();
    Figure fig;
    const Unit& first = catalog.single(order.front());
    for (const auto& part :
         first.poses[rng_.below(static_cast<uint32_t>(first.poses.size()))].parts)
        fig.add(part);
    // placeUnit picks its edges from fig.loop, which is empty until this call.
    fig.updateOutline();
    for (size_t k = 1; k < order.size(); ++k) {
        bool placed = false;
        for (int attempt = 0; attempt < 3 && !placed; ++attempt)
            placed = placeUnit(fig, catalog.single(order[k]), choices);
        if (!placed) return std::nullopt;
    }
    return fig;
}

bool FigureGrower::placeOnAxis(Figure& fig, const Unit& unit, LatticeNum axis, int choices) {
    // Self-symmetric placements are rare among random ones, so enumerate them all.
    std::vector<Candidate> cands;
    const size_t n = fig.loop.size();
    for (size_t i = 0; i < n; ++i) {
        const LatticePoint p = fig.loop[i];
        const LatticePoint q = fig.loop[(i + 1) % n];
        for (const auto& [poseIdx, edgeIdx] :
             unit.edgesByDirection[static_cast<size_t>((directionOf(q - p) + 4) % 8)]) {
            const UnitPose& pose = unit.poses[static_cast<size_t>(poseIdx)];
            const LatticePoint u = pose.outline[static_cast<size_t>(edgeIdx)];
            const LatticePoint w =
                pose.outline[(static_cast<size_t>(edgeIdx) + 1) % pose.outline.size()];
            for (const LatticePoint offset : {q - u, p - w}) {
                Polygon outline = pose.outline;
                for (auto& v : outline) v = v + offset;
                // Only units that map onto themselves about the figure's axis are kept, so adding
                // one preserves the symmetry.
                if (!symmetricAbout(outline, axis)) continue;
                Candidate c{shiftedParts(pose, offset), 0};
                const auto polys = shiftedPolygons(c.parts);
                if (clashes(fig, polys)) continue;
                // The tiny random term varies the order among placements that are equally compact.
                c.spread = compactnessWith(fig, polys) + rng_.uniform() * 1e-3;
                cands.push_back(std::move(c));
            }
        }
    }
    // Shuffling before the cut makes the kept ones a random sample; otherwise they would come from
    // the first edges of the loop.
    rng_.shuffle(cands);
    if (static_cast<int>(cands.size()) > choices) cands.resize(static_cast<size_t>(choices));
    return !cands.empty() && tryCandidates(fig, cands);
}

// Draws a piece as placeUnit does and adds its mirror image in the same candidate, so both are
// accepted or neither is and the figure stays symmetric.
bool FigureGrower::placePair(Figure& fig, PieceKind kind, LatticeNum axis, int choices) {
    const Unit& unit = UnitCatalog::instance().single(kind);
    std::vector<Candidate> cands;
    const size_t n = fig.loop.size();
    const int maxDraws = 24 * choices + 40;
    for (int draw = 0; draw < maxDraws && static_cast<int>(cands.size()) < choices; ++draw) {
        const size_t i = rng_.below(static_cast<uint32_t>(n));
        const LatticePoint p = fig.loop[i];
        const LatticePoint q = fig.loop[(i + 1) % n];
        const auto& options =
            unit.edgesByDirection[static_cast<size_t>((directionOf(q - p) + 4) % 8)];
        if (options.empty()) continue;
        const auto [poseIdx, edgeIdx] = options[rng_.below(static_cast<uint32_t>(options.size()))];
        const UnitPose& pose = unit.poses[static_cast<size_t>(poseIdx)];
        const LatticePoint u = pose.outline[static_cast<size_t>(edgeIdx)];
        const LatticePoint w =
            pose.outline[(static_cast<size_t>(edgeIdx) + 1) % pose.outline.size()];
        const PiecePlacement piece{pose.parts.front().pose, rng_.chance(0.5) ? q - u : p - w};
        const PiecePlacement twin = mirroredPlacement(piece, axis);
        // A piece that is its own mirror image would be put twice on the same spot.
        if (twin == piece) continue;
        const Polygon a = piece.polygon(), b = twin.polygon();
        // A piece reaching across the axis overlaps its twin, which clashes would not notice
        // because it compares only with pieces already placed.
        if (interiorsOverlap(a, b)) continue;
        if (clashes(fig, {a, b})) continue;
        cands.push_back({{piece, twin}, compactnessWith(fig, {a, b})});
    }
    return !cands.empty() && tryCandidates(fig, cands);
}

// Splits the pieces into mirrored pairs, single pieces centred on the axis and at most one block.
// From two large, one medium and two small triangles, a square and a parallelogram, a block using
// the parallelogram and both small triangles would leave one large pair and two lone pieces. Every
// later step uses the axis fixed by the first.
std::optional<Figure> FigureGrower::growSymmetric(const std::vector<PieceKind>& pieces,
                                                  int choices) {
    std::array<int, kPieceKindCount> count{};
    for (PieceKind k : pieces) ++count[static_cast<size_t>(k)];
    const auto& catalog = UnitCatalog::instance();

    // A lone parallelogram goes into a symmetric block with pieces that are left over.
    const Unit* block = nullptr;
    if (count[static_cast<size_t>(PieceKind::Parallelogram)] % 2 == 1) {
        std::vector<const Unit*> usable;
        for (const auto& b : catalog.symmetricBlocks()) {
            std::array<int, kPieceKindCount> need{};
            for (PieceKind k : b.kinds) ++need[static_cast<size_t>(k)];
            bool ok = true;
            // A block is usable only if the remaining pieces cover its need for every kind.
            for (int k = 0; k < kPieceKindCount; ++k)
                ok = ok && need[static_cast<size_t>(k)] <= count[static_cast<size_t>(k)];
            if (ok) usable.push_back(&b);
        }
        if (usable.empty()) return std::nullopt;
        block = usable[rng_.below(static_cast<uint32_t>(usable.size()))];
        for (PieceKind k : block->kinds) --count[static_cast<size_t>(k)];
    }
    std::vector<PieceKind> pairs, lone;
    for (int k = 0; k < kPieceKindCount; ++k) {
        // Halving rounds down, so a count of 5 gives two pairs and one lone piece.
        for (int i = 0; i < count[static_cast<size_t>(k)] / 2; ++i)
            pairs.push_back(static_cast<PieceKind>(k));
        if (count[static_cast<size_t>(k)] % 2 == 1) lone.push_back(static_cast<PieceKind>(k));
    }
    // Units in growth order; lone units sit on the axis.
    struct Step {
        const Unit* unit;  // null for a pair
        PieceKind kind;
    };
    std::vector<Step> steps;
    for (PieceKind k : lone) steps.push_back({&catalog.single(k), k});
    if (block) steps.push_back({block, PieceKind::Parallelogram});
    for (PieceKind k : pairs) steps.push_back({nullptr, k});
    if (steps.empty()) return std::nullopt;
    rng_.shuffle(steps);
    // The first unit must be symmetric on its own when there is one; the rest in any order.
    const auto firstLone =
        std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.unit != nullptr; });
    if (firstLone != steps.end()) std::iter_swap(steps.begin(), firstLone);

    Figure fig;
    LatticeNum axis;
    size_t next = 0;
    if (steps.front().unit) {
        // Start with a unit that is symmetric on its own; its axis becomes the figure's.
        const Unit& unit = *steps.front().unit;
        std::vector<std::pair<const UnitPose*, LatticeNum>> starts;
        for (const auto& pose : unit.poses) {
            // A symmetric shape has its mirror line midway between its extreme x values, so lo +
            // hi is the only axis worth testing. Extremes 0 and 2 give axis 2, the line x = 1.
            LatticeNum lo = pose.outline.front().x, hi = lo;
            for (const auto& v : pose.outline) {
                if (compare(v.x, lo) < 0) lo = v.x;
                if (compare(v.x, hi) > 0) hi = v.x;
            }
            if (symmetricAbout(pose.outline, lo + hi)) starts.push_back({&pose, lo + hi});
        }
        if (starts.empty()) return std::nullopt;
        const auto& [pose, a] = starts[rng_.below(static_cast<uint32_t>(starts.size()))];
        for (const auto& part : pose->parts) fig.add(part);
        axis = a;
        next = 1;
    } else {
        // Start with a pair meeting along a vertical edge of the first piece.
        const Unit& unit = catalog.single(steps.front().kind);
        // Directions 2 and 6 are the quarter and three-quarter turns, so these lists hold the
        // edges running straight up and straight down.
        std::vector<std::pair<int, int>> vertical = unit.edgesByDirection[2];
        vertical.insert(vertical.end(), unit.edgesByDirection[6].begin(),
                        unit.edgesByDirection[6].end());
        if (vertical.empty()) return std::nullopt;
        const auto [poseIdx, edgeIdx] =
            vertical[rng_.below(static_cast<uint32_t>(vertical.size()))];
        const UnitPose& pose = unit.poses[static_cast<size_t>(poseIdx)];
        const PiecePlacement piece = pose.parts.front();
        // Twice the edge's x makes the edge its own reflection: at x = 3 the axis is 6 and 6 - 3
        // is 3 again. The pieces are convex, so piece and twin lie on opposite sides and share
        // that whole edge.
        axis = pose.outline[static_cast<size_t>(edgeIdx)].x * 2;
        fig.add(piece);
        fig.add(mirroredPlacement(piece, axis));
        next = 1;
    }
    // Besides rejecting a bad start, this fills the loop that the placement steps below read.
    if (!fig.updateOutline()) return std::nullopt;
    for (; next < steps.size(); ++next) {
        bool placed = false;
        for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
            placed = steps[next].unit ? placeOnAxis(fig, *steps[next].unit, axis, choices)
                                      : placePair(fig, steps[next].kind, axis, choices);
        }
        if (!placed) return std::nullopt;
    }
    return fig;
}

}  // namespace levelgen
