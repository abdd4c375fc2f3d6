// The JSON records on the shipped content's largest pack (Master 5: 100 puzzles of up to 14
// pieces): a level file and its outline file read from their text and written back as the
// content tool writes them, and the deep copies a puzzle start makes of its level and outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ImgLoador.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"
#include "storage/JsonHelper.h"
#include "support/Sim.h"

namespace {

// The two texts of the pack, read once from the shipped bundle.
struct MasterPack {
    std::string levelText;
    std::string outlineText;
    std::vector<Level> levels;
    std::vector<Outline> outlines;

    MasterPack() {
        testing_support::Sim::Options o;
        o.startAtBoot = false;
        testing_support::Sim sim(o);
        ImgLoador& loader = *ImgLoador::Instance();
        levelText =
            loader.LoadJsonFromABs(ModeType::Master, LevelFiles::LevelFileName("Master", 5));
        outlineText =
            loader.LoadJsonFromABs(ModeType::Master, LevelFiles::OutlineFileName("Master", 5));
        levels = LevelFiles::ReadLevels(levelText, "level");
        outlines = LevelFiles::ReadOutlines(outlineText, "outline");
    }
    bool Complete() const { return levels.size() == 100 && outlines.size() == 100; }
};

const MasterPack& Pack() {
    static const MasterPack pack;
    return pack;
}

void BM_RecordsReadLevelFile(benchmark::State& state) {
    const MasterPack& p = Pack();
    for (auto _ : state) benchmark::DoNotOptimize(LevelFiles::ReadLevels(p.levelText, "level"));
    if (!p.Complete()) state.SkipWithError("the pack was not read");
}
BENCHMARK(BM_RecordsReadLevelFile)->Unit(benchmark::kMillisecond);

void BM_RecordsWriteLevelFile(benchmark::State& state) {
    const MasterPack& p = Pack();
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::ToJson(p.levels));
    if (!p.Complete()) state.SkipWithError("the pack was not read");
}
BENCHMARK(BM_RecordsWriteLevelFile)->Unit(benchmark::kMillisecond);

void BM_RecordsReadOutlineFile(benchmark::State& state) {
    const MasterPack& p = Pack();
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelFiles::ReadOutlines(p.outlineText, "outline"));
    if (!p.Complete()) state.SkipWithError("the pack was not read");
}
BENCHMARK(BM_RecordsReadOutlineFile)->Unit(benchmark::kMillisecond);

void BM_RecordsWriteOutlineFile(benchmark::State& state) {
    const MasterPack& p = Pack();
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::ToJson(p.outlines));
    if (!p.Complete()) state.SkipWithError("the pack was not read");
}
BENCHMARK(BM_RecordsWriteOutlineFile)->Unit(benchmark::kMillisecond);

// What a puzzle start copies: the level and its outline (Master 5-100, 14 pieces).
void BM_RecordsDeepCopyPuzzle(benchmark::State& state) {
    const MasterPack& p = Pack();
    if (!p.Complete()) {
        state.SkipWithError("the pack was not read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tools::JSONDeepClone(p.levels.back()));
        benchmark::DoNotOptimize(Tools::JSONDeepClone(p.outlines.back()));
    }
}
BENCHMARK(BM_RecordsDeepCopyPuzzle)->Unit(benchmark::kMicrosecond);

}  // namespace
