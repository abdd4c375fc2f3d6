/*
 * Shares the indices among threads through one atomic counter, so a thread that finishes early
 * takes the next index; the calling thread works too.
 */
#include "levelgen/Parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace levelgen {

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& body) {
    unsigned hw = std::thread::hardware_concurrency();
    size_t workers = threads > 0 ? static_cast<size_t>(threads) : (hw ? hw : 1);
    // A count of zero gives zero workers, and the plain loop below then never calls body.
    workers = std::min(workers, count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) body(i);
    };
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads; results do not depend on how many
        }
    }
    work();
    // The threads use next and body by reference, so they must end before this call returns.
    for (auto& t : pool) t.join();
}

}  // namespace levelgen
