#include "engine/core/Instances.h"

#include <vector>

#include "engine/core/MainThread.h"

namespace eng {

namespace {

using ResetList = std::vector<std::function<void()>>;

ResetList& onceResets() {
    static ResetList r;
    return r;
}

ResetList& everyResets() {
    static ResetList r;
    return r;
}

// An instance whose destructor makes another (a manager saving its preferences) is dropped in
// a further round; the bound only stops two that keep making each other.
constexpr int kMaxRounds = 8;

}  // namespace

void Instances::onReset(std::function<void()> reset) { onceResets().push_back(std::move(reset)); }

bool Instances::onEveryReset(std::function<void()> reset) {
    everyResets().push_back(std::move(reset));
    return true;
}

void Instances::resetAll() {
    // Reports and results posted for the process that ends here must not reach the next one.
    MainThread::discard();
    for (int round = 0; round < kMaxRounds && !onceResets().empty(); ++round) {
        ResetList list = std::move(onceResets());
        onceResets().clear();
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
    }
    for (const auto& reset : everyResets()) reset();
}

}  // namespace eng
