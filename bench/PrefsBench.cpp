// Preference store speed: a screen refresh reads every classic puzzle state; a pass writes one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/PrefStore.h"

namespace {

const char* const kModes[] = {"Easy", "Medium", "Hard", "Expert", "Master"};

// Owns a fresh temporary folder for one benchmark and deletes it with its contents at the end of
// the scope.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp writes the unique name over the X characters, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = "/tmp/tangram-bench-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~BenchDir() {
        // The overload with an error code does not throw on a file system error, which matters
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file() const { return path_ + "/prefs.sqlite"; }

private:
    std::string path_;
};

// Joins the parts with dashes: Easy, pack 1, puzzle 7 gives "Easy-1-7".
std::string stateKey(const char* mode, int pack, int puzzle) {
    return std::string(mode) + "-" + std::to_string(pack) + "-" + std::to_string(puzzle);
}

// Lists 5 modes * 5 packs * 100 puzzles = 2500 keys, with the puzzle number changing fastest.
std::vector<std::string> classicKeys() {
    std::vector<std::string> keys;
    for (const char* mode : kModes)
        for (int pack = 1; pack <= 5; ++pack)
            for (int puzzle = 1; puzzle <= 100; ++puzzle)
                keys.push_back(stateKey(mode, pack, puzzle));
    return keys;
}

// Two thirds of the puzzles unlocked, half of those passed.
void populate(eng::PrefStore& store) {
    auto keys = classicKeys();
    // The pattern repeats every six keys: 0 and 3 are left unset, 1 and 5 get the value 1, 2 and 4
    // get 0. Over 2500 keys that makes 833 with the value 1.
    for (size_t i = 0; i < keys.size(); ++i)
        if (i % 3 != 0) store.setInt(keys[i], static_cast<int>(i % 2));
}

void BM_PrefsReadClassic2500(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store goes first, then the
    // folder holding its file.
    BenchDir dir;
    eng::PrefStore store;
    store.open(dir.file());
    populate(store);
    auto keys = classicKeys();
    for (auto _ : state) {
        int passed = 0;
        // The default of -1 keeps an unset key apart from a stored 0; only a stored 1 adds to the
        // count.
        for (const auto& key : keys) passed += store.getInt(key, -1) == 1;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_PrefsReadClassic2500)->Unit(benchmark::kMicrosecond);

// The same count with each key built the way the game builds it.
void BM_PrefsReadClassic2500BuildingKeys(benchmark::State& state) {
    BenchDir dir;
    eng::PrefStore store;
    store.open(dir.file());
    populate(store);
    for (auto _ : state) {
        int passed = 0;
        for (const char* mode : kModes)
            for (int pack = 1; pack <= 5; ++pack)
                for (int puzzle = 1; puzzle <= 100; ++puzzle)
                    passed += store.getInt(stateKey(mode, pack, puzzle), -1) == 1;
        benchmark::DoNotOptimize(passed);
    }
    // The literal must match the loops above, 5 * 5 * 100, or the items per second come out wrong.
    state.SetItemsProcessed(state.iterations() * 2500);
}
BENCHMARK(BM_PrefsReadClassic2500BuildingKeys)->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteInt(benchmark::State& state) {
    BenchDir dir;
    eng::PrefStore store;
    store.open(dir.file());
    std::vector<std::string> keys;
    for (int puzzle = 1; puzzle <= 100; ++puzzle) keys.push_back(stateKey("Easy", 1, puzzle));
    int n = 0;
    for (auto _ : state) {
        // The value flips after each round of 100 keys: writes 0 to 99 store 0, writes 100 to 199
        // store 1. Every write thus changes what its key holds.
        store.setInt(keys[n % 100], (n / 100) % 2);
        ++n;
    }
}
BENCHMARK(BM_PrefsWriteInt)->Unit(benchmark::kMicrosecond);

// What every frame pays for the store's retries while nothing waits to be saved.
void BM_PrefsPumpNothingWaiting(benchmark::State& state) {
    BenchDir dir;
    // pump is called on the class and not on a store object, so this opens the shared instance. It
    // is reset before the folder is deleted.
    eng::PrefStore::instance().open(dir.file());
    for (auto _ : state) eng::PrefStore::pump();
    eng::PrefStore::resetInstance();
}
BENCHMARK(BM_PrefsPumpNothingWaiting);

}  // namespace
