/*
 * Arranges a fixed list of pieces on the exact lattice so that together they cover as much of the
 * target as possible. Each restart builds a figure piece by piece, anneals it by taking pieces out
 * and putting them back, polishes it greedily and records it in a pool keyed by silhouette. The
 * pieces sit at lattice offsets, while one real-valued offset (tx_, ty_) slides the whole figure
 * over the target. A stored cover holds for one such offset, so it has to be recomputed whenever
 * that offset changes. Finished arrangements can later be remeasured against a finer scorer
 * without moving the pieces relative to each other.
 */
#include "figurefit/FitSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "levelgen/ConvexTests.h"
#include "levelgen/FigureMetrics.h"
#include "levelgen/Rng.h"
#include "levelgen/UnionBoundary.h"

namespace figurefit {

namespace lg = levelgen;

namespace {

struct PoseEdge {
    int pose = 0;
    int edge = 0;
};

// Every pose's corners in doubles and the 45° direction of each edge, and per kind and
// direction the pose edges running that way: what edge-to-edge joins are made from.
class PoseTable {
public:
    // Built on first use and read-only afterwards; the language makes that first construction safe
    // when several threads arrive together.
    static const PoseTable& instance() {
        static const PoseTable table;
        return table;
    }
    const Quad& quad(int pose) const { return quads_[static_cast<size_t>(pose)]; }
    int edgeDir(int pose, int edge) const {
        return dirs_[static_cast<size_t>(pose)][static_cast<size_t>(edge)];
    }
    const std::vector<PoseEdge>& edgesOf(lg::PieceKind kind, int dir) const {
        return byKindDir_[static_cast<size_t>(kind)][static_cast<size_t>(dir)];
    }

private:
    // Quads and directions are appended in catalogue order but looked up by pose id, so poses()
    // must list the poses in id order.
    PoseTable() {
        const auto& catalog = lg::PieceCatalog::instance();
        for (const lg::Pose& pose : catalog.poses()) {
            Quad q;
            q.n = static_cast<int>(pose.vertices.size());
            std::array<int, 4> dirs{};
            for (int i = 0; i < q.n; ++i) {
                const lg::LatticePoint& a = pose.vertices[static_cast<size_t>(i)];
                const lg::LatticePoint& b = pose.vertices[static_cast<size_t>((i + 1) % q.n)];
                q.x[i] = a.dx();
                q.y[i] = a.dy();
                dirs[static_cast<size_t>(i)] = lg::directionOf(b - a);
                byKindDir_[static_cast<size_t>(pose.kind)][static_cast<size_t>(dirs[i])].push_back(
                    {pose.id, i});
            }
            quads_.push_back(q);
            dirs_.push_back(dirs);
        }
    }
    std::vector<Quad> quads_;
    std::vector<std::array<int, 4>> dirs_;
    std::array<std::array<std::vector<PoseEdge>, 8>, lg::kPieceKindCount> byKindDir_;
};

Quad movedQuad(int pose, lg::LatticePoint offset) {
    Quad q = PoseTable::instance().quad(pose);
    const double ox = offset.dx(), oy = offset.dy();
    for (int i = 0; i < q.n; ++i) {
        q.x[i] += ox;
        q.y[i] += oy;
    }
    return q;
}

// One piece of the list and where it now lies. set() fills poly, box, quad and cover together from
// pose and offset; changing one of those alone would leave the others stale. An inactive slot
// keeps its old values, which total(), clashes() and place() skip.
struct Slot {
    lg::PieceKind kind = lg::PieceKind::SmallTriangle;
    int pose = -1;
    lg::LatticePoint offset;
    lg::Polygon poly;
    lg::Bounds box;
    Quad quad;
    double cover = 0;
    bool active = false;
};

// Keyed by the lattice offset rather than by doubles, so the same place reached by different joins
// finds the same entry.
struct PlaceKey {
    int pose = 0;
    lg::LatticePoint offset;
    bool operator==(const PlaceKey&) const = default;
};

struct PlaceKeyHash {
    size_t operator()(const PlaceKey& k) const {
        return lg::LatticePointHash{}(k.offset) * 31u + static_cast<size_t>(k.pose);
    }
};

struct Candidate {
    int pose = 0;
    lg::LatticePoint offset;
    double cover = 0;
};

// Between steps every slot is active and the outline is valid; construct(), tryChange() and
// polish() switch slots off for a while and either fill them again or restore a copy. The scorer
// is held by reference and must outlive the search.
class Search {
public:
    Search(const CoverageScorer& scorer, const SearchOptions& options)
        : scorer_(scorer), opt_(options), rng_(options.seed) {
        for (auto kind : options.pieces) {
            Slot s;
            s.kind = kind;
            slots_.push_back(s);
            area_ += lg::pieceArea(kind);
        }
        // Where the target is, for dropping the first piece onto it.
        const Mask& m = scorer.mask();
        // Running sum of the coverage, cell by cell along the rows. construct() searches it to
        // pick a cell with a chance proportional to its coverage.
        double sum = 0;
        cumulative_.reserve(m.cover.size());
        for (float c : m.cover) cumulative_.push_back(sum += c);
    }

    // A restart that cannot build a valid figure adds nothing, so the result may be empty. The
    // pool is shared by all restarts, which is why the same silhouette found twice appears once.
    std::vector<Arrangement> run() {
        for (int r = 0; r < opt_.restarts; ++r) {
            if (!construct()) continue;
            anneal();
            polish();
            record();
        }
        std::vector<Arrangement> out;
        for (auto& [key, a] : pool_) out.push_back(a);
        std::sort(out.begin(), out.end(), [](const Arrangement& a, const Arrangement& b) {
            // Ties fall back to the shape class, which differs between pool entries, so the order
            // is fully determined.
            if (a.iou != b.iou) return a.iou > b.iou;
            return a.shapeClass < b.shapeClass;
        });
        if (out.size() > opt_.keep) out.resize(opt_.keep);
        return out;
    }

private:
    double coverOf(const Quad& q) const { return scorer_.covered(q, tx_, ty_); }

    // What a pose at an offset covers at the current target offset; the same places come up
    // again and again, so they are remembered until the target moves.
    double cachedCover(int pose, lg::LatticePoint offset) {
        // Cached covers hold for one target offset. The cache's starting offset of 1e300 matches
        // no real one, so the first call also passes through here.
        if (cacheTx_ != tx_ || cacheTy_ != ty_) {
            cache_.clear();
            cacheTx_ = tx_;
            cacheTy_ = ty_;
        }
        const PlaceKey key{pose, offset};
        const auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        const double v = coverOf(movedQuad(pose, offset));
        cache_.emplace(key, v);
        return v;
    }

    // The cover is measured at the current tx_ and ty_, so those must be set before this is
    // called.
    void set(Slot& s, int pose, lg::LatticePoint offset) {
        s.pose = pose;
        s.offset = offset;
        s.poly = lg::PieceCatalog::instance().pose(pose).vertices;
        for (auto& p : s.poly) p = p + offset;
        s.box = lg::Bounds::of(s.poly);
        s.quad = movedQuad(pose, offset);
        s.cover = coverOf(s.quad);
        s.active = true;
    }

    // Pieces do not overlap, so their covers simply add up. The piece area and target area are
    // fixed, so raising this sum also raises the IoU.
    double total() const {
        double sum = 0;
        for (const auto& s : slots_)
            if (s.active) sum += s.cover;
        return sum;
    }

    // Needed after each change of tx_ or ty_, as the stored covers still belong to the old offset.
    void recover() {
        for (auto& s : slots_)
            if (s.active) s.cover = coverOf(s.quad);
    }

    // The cheap box test spares most distant pairs the polygon test. Sharing an edge or a corner
    // is no clash, which edge-to-edge joins depend on.
    bool clashes(const lg::Polygon& poly, const lg::Bounds& box) const {
        for (const auto& s : slots_)
            if (s.active && s.box.mayTouch(box) && lg::interiorsOverlap(poly, s.poly)) return true;
        return false;
    }

    // Ranks 0, 1, 2 and 3 come up with chances of 60, 24, 10 and 6 percent, so the search usually
    // takes the best place but can leave a greedy path.
    int drawRank() {
        const double u = rng_.uniform();
        return u < 0.6 ? 0 : u < 0.84 ? 1 : u < 0.94 ? 2 : 3;
    }

    // Puts the inactive slot edge to edge onto an active piece: one of its edges runs along an
    // edge of the figure, sharing part of it, with an end on a corner the figure has on that
    // line (the edge's own ends or a corner of another piece lying on it). Takes the `rank`-th
    // best free place by covered area (or the last one found when fewer exist).
    bool place(Slot& slot, int rank) {
        const PoseTable& table = PoseTable::instance();
        const auto& catalog = lg::PieceCatalog::instance();
        cands_.clear();
        corners_.clear();
        for (const auto& o : slots_)
            if (o.active)
                for (const auto& v : o.poly) corners_.push_back(v);
        // Neighbouring pieces share corners; without removing the repeats each shared corner would
        // propose the same places again.
        std::sort(corners_.begin(), corners_.end());
        corners_.erase(std::unique(corners_.begin(), corners_.end()), corners_.end());
        for (const auto& o : slots_) {
            if (!o.active) continue;
            const size_t n = o.poly.size();
            for (size_t e = 0; e < n; ++e) {
                const lg::LatticePoint q0 = o.poly[e];
                const lg::LatticePoint q1 = o.poly[(e + 1) % n];
                const lg::LatticePoint d = q1 - q0;
                // Positions along the edge are products with d, so q0 is at 0, q1 is at `length`
                // and the midpoint is at half of `length`. No square root is needed and the
                // comparisons stay in Surd arithmetic.
                const lg::Surd length = lg::dot2(d, d);
                // Corners on the edge's line, by their position along it.
                onLine_.clear();
                const double dx = d.dx(), dy = d.dy();
                for (const auto& v : corners_) {
                    // The test in doubles throws out most corners cheaply; orient() then decides
                    // the rest.
                    const double cr = dx * (v.dy() - q0.dy()) - dy * (v.dx() - q0.dx());
                    if (std::abs(cr) > 1e-6 || lg::orient(q0, q1, v) != 0) continue;
                    onLine_.push_back({v, lg::dot2(v - q0, d)});
                }
                const int dir = table.edgeDir(o.pose, static_cast<int>(e));
                // Corners run counter-clockwise, so two pieces on opposite sides of a shared line
                // run along it in opposite directions. Direction 6 thus needs (6 + 4) & 7 = 2.
                for (const PoseEdge& pe : table.edgesOf(slot.kind, (dir + 4) & 7)) {
                    const lg::Polygon& v = catalog.pose(pe.pose).vertices;
                    const lg::LatticePoint a0 = v[static_cast<size_t>(pe.edge)];
                    const lg::LatticePoint a1 = v[static_cast<size_t>(pe.edge + 1) % v.size()];
                    // The piece's edge runs against d, so taking a0 - a1 makes the span positive.
                    const lg::Surd span = lg::dot2(a0 - a1, d);  // the piece edge's length, scaled
                    // Both tests ask for a shared stretch of more than a point. With length 4,
                    // span 2 and a corner at 4, a0 on the corner covers 2 to 4 and is kept, while
                    // a1 on it would cover 4 to 6 and is dropped.
                    for (const auto& [corner, at] : onLine_) {
                        // a0 on the corner: the piece edge covers [at − span, at].
                        if (at.sign() > 0 && (at - span - length).sign() < 0)
                            cands_.push_back({pe.pose, corner - a0, 0});
                        // a1 on the corner: it covers [at, at + span].
                        if ((at + span).sign() > 0 && (at - length).sign() < 0)
                            cands_.push_back({pe.pose, corner - a1, 0});
                    }
                }
            }
        }
        if (cands_.empty()) return false;
        for (auto& c : cands_) c.cover = cachedCover(c.pose, c.offset);
        // Only the few best matter: sort them first, the rest only when all of those clash.
        const auto better = [](const Candidate& a, const Candidate& b) {
            if (a.cover != b.cover) return a.cover > b.cover;
            if (a.pose != b.pose) return a.pose < b.pose;
            return a.offset < b.offset;
        };
        // The partial sort leaves nothing better than the head behind it, so sorting the tail by
        // itself at i == head continues the same order.
        const size_t head = std::min<size_t>(cands_.size(), 16);
        std::partial_sort(cands_.begin(), cands_.begin() + static_cast<long>(head), cands_.end(),
                          better);
        const Candidate* chosen = nullptr;
        int found = 0;
        for (size_t i = 0; i < cands_.size(); ++i) {
            if (i == head)
                std::sort(cands_.begin() + static_cast<long>(head), cands_.end(), better);
            const Candidate& c = cands_[i];
            // Equal places get equal covers and so sort next to each other. Skipping the repeats
            // also stops one place from counting several times towards the rank.
            if (i > 0 && cands_[i - 1].pose == c.pose && cands_[i - 1].offset == c.offset)
                continue;  // the same place reached from another edge
            lg::Polygon poly = catalog.pose(c.pose).vertices;
            for (auto& p : poly) p = p + c.offset;
            if (clashes(poly, lg::Bounds::of(poly))) continue;
            chosen = &c;
            if (found++ == rank) break;
        }
        if (!chosen) return false;
        set(slot, chosen->pose, chosen->offset);
        return true;
    }

    // True when the active pieces join into one valid outline with no edge or neck below the
    // configured minimum, give or take 1e-9 for rounding. `cornersOut` is written on success
    // alone.
    bool outlineOk(lg::Polygon* cornersOut = nullptr) const {
        std::vector<const lg::Polygon*> polys;
        for (const auto& s : slots_)
            if (s.active) polys.push_back(&s.poly);
        const lg::Boundary b = lg::unionBoundary(polys);
        if (b.status != lg::BoundaryStatus::Ok) return false;
        lg::Polygon corners = lg::cornersOf(b.loop);
        lg::FigureMetrics m;
        lg::outlineDetail(corners, m);
        if (m.shortestEdge < opt_.minEdge - 1e-9 || m.neck < opt_.minNeck - 1e-9) return false;
        if (cornersOut) *cornersOut = std::move(corners);
        return true;
    }

    // Pattern search on the target's offset, from coarse steps to fine ones.
    void refineOffset() {
        double best = total();
        // The steps are 0.25, 0.125, 0.0625, 0.03125 and 0.015625. A step size is repeated until
        // none of the eight directions gains, and the 1e-12 margin keeps rounding noise from
        // looping forever.
        for (double step = 0.25; step > 0.01; step *= 0.5) {
            bool moved = true;
            while (moved) {
                moved = false;
                for (int d = 0; d < 8; ++d) {
                    static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
                    static constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
                    const double ox = tx_, oy = ty_;
                    tx_ += kDx[d] * step;
                    ty_ += kDy[d] * step;
                    recover();
                    const double v = total();
                    if (v > best + 1e-12) {
                        best = v;
                        moved = true;
                    } else {
                        tx_ = ox;
                        ty_ = oy;
                    }
                }
            }
        }
        // The last trial was probably a rejected one, whose covers are still in the slots.
        recover();
    }

    // Makes up to 30 attempts at a complete figure, each from a fresh order and starting point.
    // False means none gave a valid outline, and the slots are then left in an unusable state.
    bool construct() {
        const auto& catalog = lg::PieceCatalog::instance();
        for (int attempt = 0; attempt < 30; ++attempt) {
            std::vector<size_t> order(slots_.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            rng_.shuffle(order);
            // Large pieces first usually leaves gaps that small ones can fill. The stable sort
            // keeps the shuffled order among pieces of equal area.
            if (rng_.chance(0.7))
                std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                    return lg::pieceArea(slots_[a].kind) > lg::pieceArea(slots_[b].kind);
                });
            for (auto& s : slots_) s.active = false;
            Slot& first = slots_[order[0]];
            const auto& poses = catalog.posesOf(first.kind);
            const int pose = poses[rng_.below(static_cast<uint32_t>(poses.size()))];
            // Drop the first piece's centre on a point of the target.
            const Mask& m = scorer_.mask();
            // With running sums 0, 1 and 1.5, a pick of 1.2 lands on the third cell. The mask must
            // have at least one cell, as back() is taken here.
            const double pick = rng_.uniform() * cumulative_.back();
            const size_t cell =
                static_cast<size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), pick) -
                                    cumulative_.begin());
            const double px =
                m.originX +
                (static_cast<double>(cell % static_cast<size_t>(m.width)) + 0.5) * m.pixel;
            const double py =
                m.originY +
                (static_cast<double>(cell / static_cast<size_t>(m.width)) + 0.5) * m.pixel;
            const Quad& q = PoseTable::instance().quad(pose);
            double cx = 0, cy = 0;
            for (int i = 0; i < q.n; ++i) {
                cx += q.x[i] / q.n;
                cy += q.y[i] / q.n;
            }
            // The first piece stays at the default lattice offset and the real-valued offset does
            // the moving. It is assigned before set() so that the cover is measured in the right
            // place.
            tx_ = px - cx;
            ty_ = py - cy;
            set(first, pose, {});
            bool ok = true;
            for (size_t k = 1; k < order.size() && ok; ++k)
                ok = place(slots_[order[k]], drawRank());
            if (ok && outlineOk()) {
                refineOffset();
                return true;
            }
        }
        return false;
    }

    // Which pieces to take out: the first leans towards pieces that cover little.
    std::vector<size_t> pickRemoval(size_t count) {
        std::vector<size_t> out;
        std::vector<double> weight(slots_.size());
        double sum = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            // A fully covered piece weighs 0.05, a half covered one 0.55 and an uncovered one
            // 1.05. The floor keeps well-placed pieces in play and guards against a cover slightly
            // above the area.
            weight[i] = std::max(0.05, 1.05 - slots_[i].cover / lg::pieceArea(slots_[i].kind));
            sum += weight[i];
        }
        // With weights 0.05, 1.05 and 0.55 the sum is 1.65; a pick of 0.8 passes the first,
        // leaving 0.75, and stops at the second.
        double pick = rng_.uniform() * sum;
        size_t first = 0;
        while (first + 1 < slots_.size() && pick > weight[first]) pick -= weight[first++];
        out.push_back(first);
        // The others: usually pieces touching one already taken, so a region is rebuilt.
        const bool near = rng_.chance(0.7);
        // Nearness is judged by bounding boxes. After 150 draws that condition is dropped, and
        // after 200 the loop gives up, so fewer than `count` pieces may come back.
        for (int guard = 0; out.size() < count && guard < 200; ++guard) {
            const size_t i = rng_.below(static_cast<uint32_t>(slots_.size()));
            if (std::find(out.begin(), out.end(), i) != out.end()) continue;
            if (near && guard < 150) {
                bool touches = false;
                for (size_t j : out) touches = touches || slots_[j].box.mayTouch(slots_[i].box);
                if (!touches) continue;
            }
            out.push_back(i);
        }
        return out;
    }

    // One change: take pieces out and put them back one by one. False (and nothing changed)
    // when the result is not a valid figure.
    bool tryChange(size_t count, bool greedy) {
        // On success this copy stays in place, because anneal() uses it to undo a change it turns
        // down.
        saved_ = slots_;
        const double ox = tx_, oy = ty_;
        std::vector<size_t> out = pickRemoval(count);
        // All chosen pieces are switched off before any is placed again, so none blocks another's
        // new place. At least one piece must stay active for place() to join onto.
        for (size_t i : out) slots_[i].active = false;
        rng_.shuffle(out);
        bool ok = true;
        for (size_t i : out) {
            if (!place(slots_[i], greedy ? 0 : drawRank())) {
                ok = false;
                break;
            }
        }
        if (ok && outlineOk()) return true;
        slots_ = saved_;
        tx_ = ox;
        ty_ = oy;
        return false;
    }

    // Simulated annealing: gains are always accepted and losses sometimes, less often as the
    // temperature falls. It ends on the best state seen, which need not be the last one.
    void anneal() {
        const size_t n = slots_.size();
        double current = total();
        double best = current;
        std::vector<Slot> bestSlots = slots_;
        double bestTx = tx_, bestTy = ty_;
        // The temperatures scale with the piece area, so large and small sets behave alike. For an
        // area of 8 it falls geometrically from 0.24 to 0.004 and is about 0.031 halfway.
        const double t0 = 0.03 * area_, t1 = 0.0005 * area_;
        int accepted = 0;
        for (int it = 0; it < opt_.iterations; ++it) {
            const double temp = t0 * std::pow(t1 / t0, static_cast<double>(it) / opt_.iterations);
            const double u = rng_.uniform();
            size_t count = u < 0.55 ? 1 : u < 0.85 ? 2 : 3;
            // One piece has to remain as the anchor for the others.
            count = std::min(count, n - 1);
            if (count == 0) break;
            if (!tryChange(count, false)) continue;
            const double next = total();
            const double delta = next - current;
            // A loss equal to the temperature passes with a chance of exp(-1), about 37 percent.
            if (delta >= 0 || rng_.uniform() < std::exp(delta / temp)) {
                current = next;
                // Sliding the target rescores all pieces many times and empties the cover cache,
                // so it is done once per 20 accepted changes. The total has to be read again
                // afterwards.
                if (++accepted % 20 == 0) {
                    refineOffset();
                    current = total();
                }
                if (current > best + 1e-12) {
                    best = current;
                    bestSlots = slots_;
                    bestTx = tx_;
                    bestTy = ty_;
                }
            } else {
                // Restoring the slots is enough, since the target offset has not moved since they
                // were saved.
                slots_ = saved_;
            }
        }
        slots_ = bestSlots;
        tx_ = bestTx;
        ty_ = bestTy;
        recover();
    }

    // Steepest ascent: every piece moved to its best place while that helps.
    void polish() {
        refineOffset();
        double current = total();
        for (int round = 0; round < 20; ++round) {
            bool improved = false;
            for (size_t i = 0; i < slots_.size(); ++i) {
                const std::vector<Slot> before = slots_;
                slots_[i].active = false;
                // Only the best free place is tried for each piece, and it may be the one just
                // left. Requiring a real gain rejects that case and keeps the rounds from cycling.
                if (place(slots_[i], 0) && outlineOk() && total() > current + 1e-9) {
                    current = total();
                    improved = true;
                } else {
                    slots_ = before;
                }
            }
            // A shifted target can open better places, so another round follows as long as the
            // last one moved a piece.
            refineOffset();
            current = total();
            if (!improved) break;
        }
    }

    // Keeps one arrangement per silhouette, the one with the highest IoU, however its pieces are
    // laid out inside.
    void record() {
        lg::Polygon corners;
        if (!outlineOk(&corners)) return;
        Arrangement a;
        for (const auto& s : slots_) a.pieces.push_back({s.pose, s.offset});
        a.tx = tx_;
        a.ty = ty_;
        // Pieces do not overlap, so area_ is the figure's area. Covering 7 of a target of 8 with
        // pieces of 8 gives 7 / (8 + 8 - 7), about 0.78.
        a.iou = iouOf(total(), area_, scorer_.targetArea());
        a.shapeClass = lg::shapeClassKey(corners);
        auto it = pool_.find(a.shapeClass);
        if (it == pool_.end() || it->second.iou < a.iou) pool_[a.shapeClass] = std::move(a);
    }

    const CoverageScorer& scorer_;
    SearchOptions opt_;
    lg::Rng rng_;
    std::vector<Slot> slots_;
    // Kept as members, like the lists below, so their storage is reused across the many calls.
    std::vector<Slot> saved_;
    std::vector<Candidate> cands_;
    std::vector<lg::LatticePoint> corners_;
    std::vector<std::pair<lg::LatticePoint, lg::Surd>> onLine_;
    std::vector<double> cumulative_;
    double area_ = 0;
    double tx_ = 0;
    double ty_ = 0;
    std::map<lg::SilhouetteKey, Arrangement> pool_;
    std::unordered_map<PlaceKey, double, PlaceKeyHash> cache_;
    double cacheTx_ = 1e300;
    double cacheTy_ = 1e300;
};

}  // namespace

double piecesArea(const std::vector<lg::PieceKind>& pieces) {
    double a = 0;
    for (auto k : pieces) a += lg::pieceArea(k);
    return a;
}

// Adds the covers piece by piece, which equals the figure's cover as long as the pieces do not
// overlap.
double coveredArea(const CoverageScorer& scorer, const std::vector<lg::PiecePlacement>& pieces,
                   double tx, double ty) {
    double sum = 0;
    for (const auto& p : pieces) sum += scorer.covered(movedQuad(p.pose, p.offset), tx, ty);
    return sum;
}

// Shifts the whole figure in four directions with steps from 0.05 down to 0.003125, making up for
// the coarser grid of the search. The pieces keep their places relative to each other, so the
// shape class stays valid.
void remeasure(const CoverageScorer& scorer, Arrangement& a) {
    double area = 0;
    for (const auto& p : a.pieces) area += lg::pieceArea(p.kind());
    double best = coveredArea(scorer, a.pieces, a.tx, a.ty);
    for (double step = 0.05; step > 0.002; step *= 0.5) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (int d = 0; d < 4; ++d) {
                const double dx = d == 0 ? step : d == 1 ? -step : 0;
                const double dy = d == 2 ? step : d == 3 ? -step : 0;
                const double v = coveredArea(scorer, a.pieces, a.tx + dx, a.ty + dy);
                if (v > best + 1e-12) {
                    best = v;
                    a.tx += dx;
                    a.ty += dy;
                    moved = true;
                }
            }
        }
    }
    a.iou = iouOf(best, area, scorer.targetArea());
}

std::vector<Arrangement> searchArrangements(const CoverageScorer& scorer,
                                            const SearchOptions& options) {
    // A single piece has nothing to be joined to, and each change needs one piece left standing,
    // so such lists give no result.
    if (options.pieces.size() < 2) return {};
    Search search(scorer, options);
    return search.run();
}

}  // namespace figurefit
