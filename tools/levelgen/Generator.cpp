#include "levelgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "levelgen/FigureGrower.h"

namespace levelgen {

namespace {

// Pieces are listed large first, then by kind and place, so files are stable and the guided
// first puzzle starts with a big piece.
void orderPieces(Figure& fig) {
    std::vector<size_t> idx(fig.pieces.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    auto key = [&fig](size_t i) {
        const Polygon& poly = fig.polygons[i];
        LatticePoint m = poly.front();
        for (const auto& v : poly)
            if (compareXY(v, m) < 0) m = v;
        return std::make_pair(fig.pieces[i].kind(), m);
    };
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        const auto ka = key(a), kb = key(b);
        if (ka.first != kb.first) return ka.first < kb.first;
        return compareXY(ka.second, kb.second) < 0;
    });
    Figure sorted = fig;
    for (size_t i = 0; i < idx.size(); ++i) {
        sorted.pieces[i] = fig.pieces[idx[i]];
        sorted.polygons[i] = fig.polygons[idx[i]];
    }
    fig = std::move(sorted);
}

// Start turns for the rotate mode: a random taste of how many pieces turn and how far. A
// piece is turned less than its symmetry period, so the taps that restore its look also
// restore its corners' order (which the guided first puzzle compares).
std::vector<int> drawStartTurns(const Figure& fig, Rng& rng) {
    const size_t n = fig.pieces.size();
    std::vector<int> turns(n, 0);
    const double level = rng.uniform();
    const int reach = 1 + static_cast<int>(level * 4.99);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const int maxTurn = std::min(5, PieceCatalog::symmetryPeriod(fig.pieces[i].kind()) - 1);
        if (!rng.chance(0.45 + 0.55 * level)) continue;
        turns[i] = rng.range(1, std::max(1, std::min(maxTurn, reach)));
        any = true;
    }
    if (!any) turns[rng.below(static_cast<uint32_t>(n))] = 1;
    return turns;
}

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& body) {
    unsigned hw = std::thread::hardware_concurrency();
    size_t workers = threads > 0 ? static_cast<size_t>(threads) : (hw ? hw : 1);
    workers = std::min(workers, count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) body(i);
    };
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads; results do not depend on how many
        }
    }
    work();
    for (auto& t : pool) t.join();
}

constexpr size_t kBatch = 256;

}  // namespace

std::optional<Puzzle> makeCandidate(const ModeRecipe& recipe, uint64_t candidateSeed) {
    Rng rng(candidateSeed);
    const int count = rng.range(recipe.minPieces, recipe.maxPieces);
    const std::vector<PieceKind> pieces = drawPieces(count, rng);
    const int choices = rng.range(recipe.minChoices, recipe.maxChoices);
    FigureGrower grower(rng, recipe.limits);
    std::optional<Figure> fig;
    if (rng.chance(recipe.symmetricShare)) fig = grower.growSymmetric(pieces, choices);
    if (!fig) fig = grower.grow(pieces, choices);
    if (!fig) return std::nullopt;

    Puzzle p;
    p.mode = recipe.mode;
    p.figure = std::move(*fig);
    orderPieces(p.figure);
    p.metrics = measureFigure(p.figure);
    if (!acceptable(p.metrics, recipe.limits)) return std::nullopt;
    const FigureAnalysis analysis = analyzeFigure(p.figure, p.metrics);
    // Inner corners close to the outline would attract snaps the player cannot see.
    if (!analysis.snapSolvable || analysis.innerCornerClearance < 0.2) return std::nullopt;
    p.levers = analysis.levers;
    p.startTurns.assign(p.figure.pieces.size(), 0);
    if (recipe.turnsPieces) {
        p.startTurns = drawStartTurns(p.figure, rng);
        for (size_t i = 0; i < p.startTurns.size(); ++i) {
            const int taps = tapsFor(p.figure.pieces[i].kind(), p.startTurns[i]);
            p.levers.taps += taps;
            p.levers.turnedPieces += taps > 0 ? 1 : 0;
        }
    }
    p.difficulty = difficultyScore(p.levers);
    p.appeal = appeal(p.metrics, static_cast<int>(p.figure.pieces.size()));
    p.shapeClass = shapeClassKey(p.figure.corners);
    p.nearKeys = nearKeys(p.figure);
    return p;
}

std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed, SilhouetteRegistry& taken,
                                 const GeneratorOptions& options) {
    const ModeRecipe& recipe = recipeFor(mode);
    const size_t target = static_cast<size_t>(std::max(0, options.packs * options.puzzlesPerPack));
    const size_t poolTarget =
        static_cast<size_t>(std::ceil(target * std::max(1.0, options.poolFactor)));
    const uint64_t limit = static_cast<uint64_t>(target) * 80 + kBatch;

    std::vector<Puzzle> pool;
    SilhouetteRegistry inPool;  // what the pool already holds
    uint64_t next = 0;
    while (pool.size() < poolTarget && next < limit) {
        std::vector<std::optional<Puzzle>> results(kBatch);
        parallelFor(kBatch, options.threads, [&](size_t i) {
            results[i] =
                makeCandidate(recipe, Rng::derive(seed, static_cast<uint64_t>(mode) + 1, next + i));
        });
        for (auto& r : results) {
            if (!r || taken.contains(r->shapeClass) || taken.containsNear(r->nearKeys)) continue;
            if (inPool.containsNear(r->nearKeys) || !inPool.add(r->shapeClass)) continue;
            inPool.addNear(r->nearKeys);
            pool.push_back(std::move(*r));
        }
        next += kBatch;
    }
    if (pool.size() < target) {
        eng::Log::error("levelgen: " + ModeTypeName(mode) + " has only " +
                        std::to_string(pool.size()) + " distinct figures for " +
                        std::to_string(target) + " puzzles");
    }

    // Rising difficulty: sort, cut into as many bands as puzzles, ship the nicest of each.
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pool[a].difficulty < pool[b].difficulty; });
    const size_t shipped = std::min(target, pool.size());
    std::vector<Puzzle> out;
    out.reserve(shipped);
    for (size_t j = 0; j < shipped; ++j) {
        const size_t lo = j * pool.size() / shipped;
        const size_t hi = std::max(lo + 1, (j + 1) * pool.size() / shipped);
        size_t best = lo;
        for (size_t k = lo; k < hi; ++k)
            if (pool[order[k]].appeal > pool[order[best]].appeal) best = k;
        Puzzle p = pool[order[best]];
        p.pack = static_cast<int>(j) / options.puzzlesPerPack + 1;
        p.number = static_cast<int>(j) % options.puzzlesPerPack + 1;
        taken.add(p.shapeClass);
        taken.addNear(p.nearKeys);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed, const GeneratorOptions& options) {
    SilhouetteRegistry taken;
    return generateMode(mode, seed, taken, options);
}

GeneratedContent generateAll(uint64_t seed, const GeneratorOptions& options) {
    GeneratedContent content;
    SilhouetteRegistry taken;
    for (ModeType mode : contentModes())
        content.modes[static_cast<size_t>(mode)] = generateMode(mode, seed, taken, options);
    return content;
}

}  // namespace levelgen
