#pragma once
// Independent jobs on a few threads. Each job's result depends only on its index (its seed
// comes from it), so the output is the same whatever thread runs which job.
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace figurefit {

// Calls job(index, worker) for every index below count; worker is 0..threads−1, for per-thread
// state such as open fonts.
inline void runParallel(size_t count, int threads,
                        const std::function<void(size_t index, int worker)>& job) {
    std::atomic<size_t> next{0};
    auto loop = [&](int worker) {
        for (size_t i = next++; i < count; i = next++) job(i, worker);
    };
    const int n = std::max(1, threads);
    std::vector<std::thread> pool;
    for (int w = 1; w < n; ++w) pool.emplace_back(loop, w);
    loop(0);
    for (auto& t : pool) t.join();
}

}  // namespace figurefit
