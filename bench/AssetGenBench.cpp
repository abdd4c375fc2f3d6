// Asset generator speed: the whole run (sounds, sprites, index) must stay well under five
// seconds on one core, since it runs in every build. The parts show where the time goes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "AssetGenerator.h"
#include "BackgroundPainter.h"
#include "IconPainter.h"
#include "MusicComposer.h"
#include "PngWriter.h"

namespace {

void BM_AssetGenWholeRun(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() /
                     ("tangram-assetgen-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        assetgen::AssetGeneratorOptions options;
        options.out = out;
        bool ok = assetgen::AssetGenerator(options).run();
        benchmark::DoNotOptimize(ok);
    }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}
BENCHMARK(BM_AssetGenWholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AssetGenMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::MusicComposer::compose());
}
BENCHMARK(BM_AssetGenMusic)->Unit(benchmark::kMillisecond);

void BM_AssetGenIcons(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::IconPainter::paintAll());
}
BENCHMARK(BM_AssetGenIcons)->Unit(benchmark::kMillisecond);

void BM_AssetGenBackgroundPng(benchmark::State& state) {
    auto background = assetgen::BackgroundPainter::paint();
    for (auto _ : state) benchmark::DoNotOptimize(assetgen::PngWriter::encode(background.image));
}
BENCHMARK(BM_AssetGenBackgroundPng)->Unit(benchmark::kMillisecond);

}  // namespace
