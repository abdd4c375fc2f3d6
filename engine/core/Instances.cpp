#include "engine/core/Instances.h"

#include <vector>

#include "engine/core/MainThread.h"

namespace eng {

static std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}

void Instances::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void Instances::resetAll() {
    // Reports and results posted for the process that ends here must not reach the next one.
    MainThread::discard();
    auto list = std::move(resets());
    resets().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

}  // namespace eng
