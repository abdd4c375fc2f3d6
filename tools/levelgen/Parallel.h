#pragma once
// Runs body(0) … body(count − 1) on up to `threads` threads (0: one per core). Each index runs
// once; results written by index do not depend on how many threads ran.
#include <cstddef>
#include <functional>

namespace levelgen {

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& body);

}  // namespace levelgen
