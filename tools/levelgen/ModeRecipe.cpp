/*
 * Fixes what each mode's puzzles may be made of and draws piece lists to match. The tables are
 * constant statics built on first use, so the references handed out stay valid while the program
 * runs. Lookups by mode fall back to Easy for a value they do not know. drawPieces keeps to one
 * set up to seven pieces and to two beyond, the same limit that piecesFitMode checks.
 */
#include "levelgen/ModeRecipe.h"

#include <array>

namespace levelgen {

namespace {

ModeRecipe make(ModeType mode, int minPieces, int maxPieces, double symmetric, bool turns,
                int minChoices, int maxChoices) {
    // No argument sets limits, so it keeps the defaults of QualityLimits.
    ModeRecipe r;
    r.mode = mode;
    r.minPieces = minPieces;
    r.maxPieces = maxPieces;
    r.symmetricShare = symmetric;
    r.turnsPieces = turns;
    r.minChoices = minChoices;
    r.maxChoices = maxChoices;
    return r;
}

}  // namespace

const ModeRecipe& recipeFor(ModeType mode) {
    // Rows are looked up by position, so they must stay in the order of the ModeType values.
    static const std::array<ModeRecipe, 6> recipes = {
        make(ModeType::Easy, 3, 5, 0.25, false, 1, 6),
        // One ramp of whole sets; see modeGroups.
        make(ModeType::Medium, 7, 7, 0.15, false, 2, 10),
        make(ModeType::Hard, 7, 7, 0.15, false, 2, 10),
        make(ModeType::Expert, 7, 7, 0.15, false, 2, 10),
        // Two sets give at most 14 pieces; the colour palettes hold 15 shades.
        make(ModeType::Master, 8, 14, 0.2, false, 3, 12),
        make(ModeType::Rotate, 3, 7, 0.2, true, 2, 8),
    };
    const int i = static_cast<int>(mode);
    return recipes[static_cast<size_t>(i >= 0 && i < 6 ? i : 0)];
}

const std::vector<ModeType>& contentModes() {
    static const std::vector<ModeType> modes = {ModeType::Easy,   ModeType::Medium,
                                                ModeType::Hard,   ModeType::Expert,
                                                ModeType::Master, ModeType::Rotate};
    return modes;
}

const std::vector<std::vector<ModeType>>& modeGroups() {
    static const std::vector<std::vector<ModeType>> groups = {
        {ModeType::Easy},
        {ModeType::Medium, ModeType::Hard, ModeType::Expert},
        {ModeType::Master},
        {ModeType::Rotate}};
    return groups;
}

const std::vector<ModeType>& groupOf(ModeType mode) {
    for (const auto& group : modeGroups())
        for (ModeType m : group)
            if (m == mode) return group;
    return modeGroups().front();
}

bool piecesFitMode(const ModeRecipe& recipe, const std::vector<PieceKind>& pieces) {
    const int n = static_cast<int>(pieces.size());
    if (n < recipe.minPieces || n > recipe.maxPieces) return false;
    // The count decides the sets: seven pieces may use a kind as often as one set holds it, eight
    // pieces twice as often.
    const int sets = n > kSetSize ? 2 : 1;
    std::array<int, kPieceKindCount> counts{};
    for (PieceKind k : pieces) ++counts[static_cast<size_t>(k)];
    for (size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > sets * kSetCounts[k]) return false;
    return true;
}

std::vector<PieceKind> drawPieces(int count, Rng& rng) {
    std::vector<PieceKind> set;
    for (int k = 0; k < kPieceKindCount; ++k)
        for (int i = 0; i < kSetCounts[static_cast<size_t>(k)]; ++i)
            set.push_back(static_cast<PieceKind>(k));
    if (count <= kSetSize) {
        rng.shuffle(set);
        // A count of zero or less still gives one piece.
        set.resize(static_cast<size_t>(std::max(count, 1)));
        return set;
    }
    std::vector<PieceKind> second = set;
    rng.shuffle(second);
    // The first set goes in whole, so just the rest is drawn: count 10 takes 10 - 7 = 3 pieces
    // from the shuffled copy, and a count above 14 is treated as 14.
    second.resize(static_cast<size_t>(std::min(count, 2 * kSetSize) - kSetSize));
    set.insert(set.end(), second.begin(), second.end());
    return set;
}

}  // namespace levelgen
