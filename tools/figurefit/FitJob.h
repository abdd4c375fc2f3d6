#pragma once
// One unit of fitting work: a target, a piece list and a turn of the target, searched with a
// seed of its own; its arrangements are remeasured on a fine mask and can be kept in a cache
// folder so a later run (new names, new thresholds) need not search again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "figurefit/FitSearch.h"
#include "figurefit/FontShelf.h"
#include "figurefit/PieceSets.h"

namespace figurefit {

struct FitJob {
    std::string target;
    FigureClass figureClass = FigureClass::Set;
    PieceList pieces;
    double degrees = 0;
    double stretch = 1;  // see GlyphPlacement
    double embolden = 0;
    int restarts = 16;
    int iterations = 1500;
    uint64_t seed = 1;
};

// Cells per lattice unit of the search mask and of the mask the final IoU is measured on.
inline constexpr double kSearchPixel = 1.0 / 16;
inline constexpr double kMeasurePixel = 1.0 / 128;

struct JobResult {
    std::vector<Arrangement> found;  // best first, IoU on the fine mask
    std::string error;
    bool fromCache = false;
};

// Everything that decides a job's result, as text: the cache key.
std::string jobKey(const FitJob& job);

JobResult runJob(const FitJob& job, FontShelf& shelf, const std::filesystem::path& cacheDir);

// The mask the final IoU of a job's arrangements is measured on (for review pictures).
bool measureMask(const FitJob& job, FontShelf& shelf, Mask* out);

}  // namespace figurefit
