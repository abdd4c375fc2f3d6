// Progress reads the screens make on every refresh.
#include <benchmark/benchmark.h>

#include "engine/io/PrefStore.h"
#include "storage/PlayerFabsDefine.h"
#include "support/TempDir.h"

namespace {

// Marks the odd puzzles 1, 3, ... 99 with state 1: 50 in each pack, 5 * 5 * 50 = 1250 in all.
void PopulateHalf() {
    for (const char* mode : {"Easy", "Medium", "Hard", "Expert", "Master"})
        for (int level = 1; level <= 5; ++level)
            for (int lv = 1; lv <= 100; lv += 2) PlayerFabsDefine::SetLvKey(mode, level, lv, 1);
}

void BM_ClassicPassedCount(benchmark::State& state) {
    testing_support::TempDir dir("bench-progress");
    // Drops any shared store left from earlier, so the reads below see only the new file.
    eng::PrefStore::resetInstance();
    eng::PrefStore::instance().open(dir.file("prefs.sqlite"));
    PopulateHalf();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerFabsDefine::GetClassicPassedvNum());
    // Must come before the end of the scope, where the temporary folder goes away.
    eng::PrefStore::resetInstance();
}
BENCHMARK(BM_ClassicPassedCount)->Unit(benchmark::kMicrosecond);

void BM_SetLvKeyPass(benchmark::State& state) {
    testing_support::TempDir dir("bench-progress");
    eng::PrefStore::resetInstance();
    eng::PrefStore::instance().open(dir.file("prefs.sqlite"));
    int lv = 1;
    for (auto _ : state) {
        PlayerFabsDefine::SetLvKey("Easy", 1, lv, 1);
        // Cycles through 1 to 100: 99 gives 100, and 100 gives 1 again. From the second round on,
        // each call sets a state that is already 1.
        lv = lv % 100 + 1;
    }
    eng::PrefStore::resetInstance();
}
BENCHMARK(BM_SetLvKeyPass)->Unit(benchmark::kMicrosecond);

}  // namespace
