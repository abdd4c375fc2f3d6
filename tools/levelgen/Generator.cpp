#include "levelgen/Generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "levelgen/FigureGrower.h"
#include "levelgen/Parallel.h"

namespace levelgen {

namespace {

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

constexpr size_t kBatch = 256;
// Labels of the random streams that are not an abstract candidate's.
constexpr uint64_t kNamedTurnsStream = 0x4e414d4544ull;

// FNV-1a: a figure's start turns follow from its id, whatever else the catalogue holds.
uint64_t idHash(const std::string& id) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::vector<PieceKind> kindsOf(const Figure& figure) {
    std::vector<PieceKind> kinds;
    for (const auto& p : figure.pieces) kinds.push_back(p.kind());
    return kinds;
}

bool clashes(const SilhouetteRegistry& registry, const Puzzle& p) {
    return registry.contains(p.shapeClass) || registry.containsNear(p.nearKeys, p.label.en);
}

void enter(SilhouetteRegistry& registry, const Puzzle& p) {
    registry.add(p.shapeClass);
    registry.addNear(p.nearKeys, p.label.en);
}

// `count` puzzles of the pool spread over its difficulty: the pool sorted by score is cut into
// `count` bands and the preferred puzzle of each is taken. Indices into the pool.
template <class Better>
std::vector<size_t> pickByBands(const std::vector<Puzzle>& pool, size_t count, Better better) {
    std::vector<size_t> order(pool.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pool[a].difficulty < pool[b].difficulty; });
    count = std::min(count, pool.size());
    std::vector<size_t> picked;
    picked.reserve(count);
    for (size_t j = 0; j < count; ++j) {
        const size_t lo = j * pool.size() / count;
        const size_t hi = std::max(lo + 1, (j + 1) * pool.size() / count);
        size_t best = lo;
        for (size_t k = lo; k < hi; ++k)
            if (better(pool[order[k]], pool[order[best]])) best = k;
        picked.push_back(order[best]);
    }
    return picked;
}

// Letters, digits, characters, symbols and plain shapes: signs rather than pictures of things.
bool isSign(const Puzzle& p) {
    static const char* const kSigns[] = {"letters", "digits", "chinese", "symbols", "shapes"};
    for (const char* c : kSigns)
        if (p.label.category == c) return true;
    return false;
}

// "Sailboat, two jibs" and "Sailboat" are one subject to a player.
std::string subjectOf(const Puzzle& p) { return p.label.en.substr(0, p.label.en.find(',')); }

// How much a named figure is worth shipping on its own: a composed one was drawn and looked at
// by a person; a fitted one reads better the closer it fits its target.
double worth(const Puzzle& p) {
    if (p.label.source == "composed") return 1.6;
    return 0.6 + 3.0 * (std::max(0.0, p.label.iou) - 0.74);
}

// Signs make at most this share of a mode group's named figures while pictures are left to
// choose: a pack of letters is not what players come for.
constexpr double kSignShare = 0.15;

// The `count` named figures a group ships, for variety first: the most worthy one left each
// time, a subject used before in the game (`subjectUses`, kept across modes) worth less each
// time, a sign a little less than a picture and none beyond kSignShare while pictures are left.
// Difficulty plays no part: the group sorts what it ships by difficulty afterwards.
std::vector<size_t> pickNamed(const std::vector<Puzzle>& pool, size_t count,
                              std::map<std::string, int>& subjectUses) {
    const size_t n = pool.size();
    count = std::min(count, n);
    const size_t maxSigns = static_cast<size_t>(kSignShare * static_cast<double>(count));
    std::vector<char> taken(n, 0);
    std::map<std::string, int> groupUses;  // the same subject twice in a group is seen sooner
    size_t signs = 0;
    std::vector<size_t> picked;
    picked.reserve(count);
    while (picked.size() < count) {
        size_t best = n;
        double bestValue = 0;
        bool bestCapped = true;
        for (size_t i = 0; i < n; ++i) {
            if (taken[i]) continue;
            const Puzzle& p = pool[i];
            const bool capped = isSign(p) && signs >= maxSigns;
            const std::string subject = subjectOf(p);
            const double v = worth(p) - 0.5 * subjectUses[subject] - 0.6 * groupUses[subject] -
                             (isSign(p) ? 0.3 : 0);
            // A capped sign only when nothing else is left; else the higher value, then the
            // catalogue's order.
            if (best == n || (bestCapped && !capped) || (capped == bestCapped && v > bestValue))
                best = i, bestValue = v, bestCapped = capped;
        }
        taken[best] = 1;
        signs += isSign(pool[best]);
        ++subjectUses[subjectOf(pool[best])];
        ++groupUses[subjectOf(pool[best])];
        picked.push_back(best);
    }
    return picked;
}

bool preferredAbstract(const Puzzle& a, const Puzzle& b) { return a.appeal > b.appeal; }

// The catalogue figures the recipe can use, in catalogue order: the right pieces, not shipped
// yet, no duplicate of a shipped puzzle nor of a figure before it. Rotate figures get their
// start turns. `index` gets each one's place in named->figures.
std::vector<Puzzle> namedCandidates(const ModeRecipe& recipe, uint64_t seed,
                                    const NamedFigures* named, const std::vector<char>& used,
                                    const SilhouetteRegistry& taken, std::vector<size_t>& index) {
    std::vector<Puzzle> out;
    if (!named) return out;
    SilhouetteRegistry seen;
    for (size_t i = 0; i < named->figures.size(); ++i) {
        const Puzzle& f = named->figures[i];
        if (used[i] || !piecesFitMode(recipe, kindsOf(f.figure))) continue;
        if (clashes(taken, f) || clashes(seen, f)) continue;
        enter(seen, f);
        Puzzle p = f;
        p.mode = recipe.mode;
        if (recipe.turnsPieces) {
            Rng rng(Rng::derive(seed, kNamedTurnsStream, idHash(p.label.id)));
            addStartTurns(p, rng);
        }
        out.push_back(std::move(p));
        index.push_back(i);
    }
    return out;
}

// `need` abstract puzzles spread over difficulty, from a pool grown `poolFactor` times larger;
// nothing that clashes with `taken`.
std::vector<Puzzle> abstractPuzzles(const ModeRecipe& recipe, uint64_t seed, size_t need,
                                    const SilhouetteRegistry& taken,
                                    const GeneratorOptions& options) {
    if (need == 0) return {};
    const size_t poolTarget = static_cast<size_t>(
        std::ceil(static_cast<double>(need) * std::max(1.0, options.poolFactor)));
    const uint64_t limit = static_cast<uint64_t>(need) * 80 + kBatch;
    std::vector<Puzzle> pool;
    SilhouetteRegistry inPool;  // what the pool already holds
    uint64_t next = 0;
    while (pool.size() < poolTarget && next < limit) {
        std::vector<std::optional<Puzzle>> results(kBatch);
        parallelFor(kBatch, options.threads, [&](size_t i) {
            results[i] = makeCandidate(
                recipe, Rng::derive(seed, static_cast<uint64_t>(recipe.mode) + 1, next + i));
        });
        for (auto& r : results) {
            if (!r || clashes(taken, *r) || clashes(inPool, *r)) continue;
            enter(inPool, *r);
            pool.push_back(std::move(*r));
        }
        next += kBatch;
    }
    if (pool.size() < need) {
        eng::Log::error("levelgen: " + ModeTypeName(recipe.mode) + " has only " +
                        std::to_string(pool.size()) + " distinct abstract figures for " +
                        std::to_string(need) + " places");
    }
    std::vector<Puzzle> out;
    for (size_t i : pickByBands(pool, need, preferredAbstract)) out.push_back(pool[i]);
    return out;
}

// One group's puzzles in rising difficulty, mode, pack and number set: named figures first,
// abstract ones for the places left. Shipped figures enter `taken` and `used`.
std::vector<Puzzle> makeGroup(const std::vector<ModeType>& modes, uint64_t seed,
                              SilhouetteRegistry& taken, const GeneratorOptions& options,
                              const NamedFigures* named, std::vector<char>& used,
                              std::map<std::string, int>& subjectUses) {
    const ModeRecipe& recipe = recipeFor(modes.front());
    const size_t perMode = static_cast<size_t>(std::max(0, options.packs * options.puzzlesPerPack));
    const size_t target = perMode * modes.size();

    std::vector<size_t> namedIndex;
    std::vector<Puzzle> candidates = namedCandidates(recipe, seed, named, used, taken, namedIndex);
    std::vector<Puzzle> ramp;
    SilhouetteRegistry shipping = taken;
    for (size_t i : pickNamed(candidates, target, subjectUses)) {
        used[namedIndex[i]] = 1;
        enter(shipping, candidates[i]);
        ramp.push_back(std::move(candidates[i]));
    }
    for (auto& p : abstractPuzzles(recipe, seed, target - ramp.size(), shipping, options))
        ramp.push_back(std::move(p));

    // Rising difficulty: the score never falls within a pack, nor from a pack or a mode of the
    // group to the next.
    std::stable_sort(ramp.begin(), ramp.end(),
                     [](const Puzzle& a, const Puzzle& b) { return a.difficulty < b.difficulty; });
    // The guided first rotate puzzle teaches one gesture at a time: its first piece is dragged
    // as it is, its second needs one tap. That is the fewest taps a rotate puzzle has, so it
    // stays the easiest.
    if (recipe.turnsPieces && !ramp.empty() && ramp.front().figure.pieces.size() >= 2) {
        std::vector<int> turns(ramp.front().figure.pieces.size(), 0);
        turns[1] = 1;
        setStartTurns(ramp.front(), turns);
    }
    for (size_t j = 0; j < ramp.size() && perMode > 0; ++j) {
        Puzzle& p = ramp[j];
        p.mode = modes[std::min(modes.size() - 1, j / perMode)];
        p.pack = static_cast<int>(j % perMode) / options.puzzlesPerPack + 1;
        p.number = static_cast<int>(j % perMode) % options.puzzlesPerPack + 1;
        enter(taken, p);
    }
    return ramp;
}

}  // namespace

void setStartTurns(Puzzle& p, const std::vector<int>& turns) {
    auto count = [&p](int sign) {
        for (size_t i = 0; i < p.startTurns.size() && i < p.figure.pieces.size(); ++i) {
            const int taps = tapsFor(p.figure.pieces[i].kind(), p.startTurns[i]);
            p.levers.taps += sign * taps;
            p.levers.turnedPieces += sign * (taps > 0 ? 1 : 0);
        }
    };
    count(-1);
    p.startTurns = turns;
    p.startTurns.resize(p.figure.pieces.size(), 0);
    count(+1);
    p.difficulty = difficultyScore(p.levers);
}

void addStartTurns(Puzzle& p, Rng& rng) { setStartTurns(p, drawStartTurns(p.figure, rng)); }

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
    p.difficulty = difficultyScore(p.levers);
    if (recipe.turnsPieces) addStartTurns(p, rng);
    p.appeal = appeal(p.metrics, static_cast<int>(p.figure.pieces.size()));
    p.shapeClass = shapeClassKey(p.figure.corners);
    p.nearKeys = nearKeys(p.figure);
    return p;
}

GeneratedContent generateAll(uint64_t seed, const GeneratorOptions& options,
                             const NamedFigures* named) {
    GeneratedContent content;
    SilhouetteRegistry taken;
    std::vector<char> used(named ? named->figures.size() : 0, 0);
    std::map<std::string, int> subjectUses;  // across modes: variety in the whole game
    for (const auto& group : modeGroups())
        for (auto& p : makeGroup(group, seed, taken, options, named, used, subjectUses))
            content.modes[static_cast<size_t>(p.mode)].push_back(std::move(p));
    return content;
}

std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed, const GeneratorOptions& options,
                                 const NamedFigures* named) {
    SilhouetteRegistry taken;
    std::vector<char> used(named ? named->figures.size() : 0, 0);
    std::vector<Puzzle> out;
    std::map<std::string, int> subjectUses;
    for (auto& p : makeGroup(groupOf(mode), seed, taken, options, named, used, subjectUses))
        if (p.mode == mode) out.push_back(std::move(p));
    return out;
}

}  // namespace levelgen
