#pragma once
// A quick look at many candidate targets: their shape measures and the overlap a short search
// reaches with one and with two sets, one line each, for choosing the targets worth fitting.
#include <string>
#include <vector>

namespace figurefit {

struct SurveyOptions {
    std::vector<std::string> targets;
    int threads = 8;
    uint64_t seed = 1;
    int restarts = 6;
    int iterations = 600;
    bool twoSets = true;
    double embolden = 0;
};

// Tab-separated lines: target, parts, main share, holes, hole share, fill, thick share,
// aspect, IoU with one set, IoU with two sets (−1 when not run or not drawable).
std::vector<std::string> surveyTargets(const SurveyOptions& options);

}  // namespace figurefit
