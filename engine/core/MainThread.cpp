#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace eng {

namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(work));
}

void MainThread::discard() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
}

void MainThread::drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex());
        work.swap(queue());
    }
    for (auto& w : work) w();
}

}  // namespace eng
