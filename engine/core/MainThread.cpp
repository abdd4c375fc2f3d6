/*
 * Keeps a queue of functions and a wake callback, each behind its own mutex. Both drain and
 * discard swap the queue out under the lock, then run or destroy the work after releasing it, so
 * that work may post again.
 */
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
std::mutex& wakerMutex() {
    static std::mutex m;
    return m;
}
std::function<void()>& waker() {
    static std::function<void()> w;
    return w;
}
}  // namespace

void MainThread::post(std::function<void()> work) {
    {
        std::lock_guard lock(queueMutex());
        queue().push_back(std::move(work));
    }
    // Woken after the push, so the loop finds the work waiting.
    wake();
}

bool MainThread::pending() {
    std::lock_guard lock(queueMutex());
    return !queue().empty();
}

void MainThread::setWaker(std::function<void()> w) {
    std::lock_guard lock(wakerMutex());
    waker() = std::move(w);
}

void MainThread::wake() {
    std::lock_guard lock(wakerMutex());
    // Runs under the waker lock, so a waker must not call post, wake or setWaker.
    if (waker()) waker()();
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
    // Work posted from here waits for the next drain.
    for (auto& w : work) w();
}

}  // namespace eng
