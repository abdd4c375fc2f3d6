#pragma once
// The whole fitting run: every target of the name table fitted in every class it asks for,
// the arrangements above the class's threshold kept (distinct silhouettes only, valid and
// playable), written as catalogue files, one per category.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "figurefit/FitJob.h"
#include "figurefit/NameTable.h"

namespace figurefit {

// A way of laying the target over the lattice: stretched (width over height, area kept) and
// turned. Each gives other arrangements, so variants differ; text glyphs are never turned.
struct TargetTransform {
    double stretch = 1;
    double degrees = 0;
};

struct ClassPolicy {
    double threshold = 0.85;  // lowest IoU kept
    int variants = 4;         // most figures kept per target
    int restarts = 16;
    int iterations = 1500;
    std::vector<TargetTransform> transforms = {{}};
};

struct RunOptions {
    std::filesystem::path names;
    std::filesystem::path out;     // content/figures/fitted
    std::filesystem::path cache;   // empty: no cache
    std::filesystem::path review;  // review pictures (figure over target) per category; optional
    bool reviewWorst = false;      // only the last (lowest) figure kept per target and class
    std::filesystem::path report;  // every kept figure and every target's best IoU; optional
    int threads = 8;
    uint64_t seed = 12;
    std::string only;  // fit only targets starting with this (for trials); empty: all
    std::array<ClassPolicy, 3> policy;  // by FigureClass
};

RunOptions defaultRunOptions();

// Prints progress and a summary; 0 when everything was written.
int runFit(const RunOptions& options);

}  // namespace figurefit
