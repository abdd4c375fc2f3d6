// The puzzle generator: its exact geometry steps, one pack, and all 3000 puzzles on one core
// (the content build aims well under 30 s for the generation).
#include <benchmark/benchmark.h>

#include "levelgen/ContentWriter.h"
#include "levelgen/Difficulty.h"
#include "levelgen/FigureGrower.h"
#include "levelgen/Generator.h"

namespace {

using namespace levelgen;

// The generator is seeded afresh on each call, so every caller gets the same pieces.
std::vector<PieceKind> fullSet() {
    Rng rng(1);
    return drawPieces(kSetSize, rng);
}

void BM_LevelgenGrowSevenPieceFigure(benchmark::State& state) {
    Rng rng(7);
    const auto pieces = fullSet();
    // Only the grower's construction and the growth are timed; the pieces are drawn once, before
    // the loop.
    for (auto _ : state) {
        FigureGrower grower(rng);
        benchmark::DoNotOptimize(grower.grow(pieces, 4));
    }
}
BENCHMARK(BM_LevelgenGrowSevenPieceFigure);

void BM_LevelgenUnionBoundaryFourteenPieces(benchmark::State& state) {
    Rng rng(3);
    std::optional<Figure> fig;
    // A try can end without a figure, so the pieces are drawn and grown again until one succeeds.
    // The timed loop dereferences fig and relies on this.
    while (!fig) {
        FigureGrower grower(rng);
        fig = grower.grow(drawPieces(14, rng), 6);
    }
    for (auto _ : state) benchmark::DoNotOptimize(unionBoundary(fig->polygons));
}
BENCHMARK(BM_LevelgenUnionBoundaryFourteenPieces);

void BM_LevelgenAnalyzeSevenPieceFigure(benchmark::State& state) {
    Rng rng(5);
    std::optional<Figure> fig;
    while (!fig) {
        FigureGrower grower(rng);
        fig = grower.grow(fullSet(), 4);
    }
    // Measured once up front, because the analysis takes the metrics as input and their cost
    // should stay out of its time.
    const FigureMetrics metrics = measureFigure(*fig);
    for (auto _ : state) benchmark::DoNotOptimize(analyzeFigure(*fig, metrics));
}
BENCHMARK(BM_LevelgenAnalyzeSevenPieceFigure);

void BM_LevelgenExpertPackOneThread(benchmark::State& state) {
    GeneratorOptions options;
    // One pack on one thread keeps a run short and its time independent of the number of cores.
    options.packs = 1;
    options.threads = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateMode(ModeType::Expert, kDefaultSeed, options));
}
BENCHMARK(BM_LevelgenExpertPackOneThread)->Unit(benchmark::kMillisecond);

void BM_LevelgenAllPuzzlesOneThread(benchmark::State& state) {
    // The pack count stays at its default here; only the thread count is pinned, which makes this
    // the single-core counterpart of the all-cores run below.
    GeneratorOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(generateAll(kDefaultSeed, options));
}
// The iteration count is fixed at one, so the library does not repeat a run that is reported in
// seconds.
BENCHMARK(BM_LevelgenAllPuzzlesOneThread)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LevelgenAllPuzzlesAllCores(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generateAll(kDefaultSeed));
}
BENCHMARK(BM_LevelgenAllPuzzlesAllCores)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LevelgenWriteMasterTexts(benchmark::State& state) {
    GeneratorOptions options;
    options.packs = 1;
    // Generated outside the loop, so that only turning finished puzzles into file contents is
    // timed.
    const auto puzzles = generateMode(ModeType::Master, kDefaultSeed, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(ContentWriter::modeFiles(ModeType::Master, puzzles));
}
BENCHMARK(BM_LevelgenWriteMasterTexts)->Unit(benchmark::kMillisecond);

}  // namespace
