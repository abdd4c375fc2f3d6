#include "engine/io/SaveFailureNotice.h"

#include <mutex>

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"

namespace eng {

namespace {

struct NoticeState {
    std::mutex mutex;
    bool reported = false;
    bool delivered = false;
    SaveFailureNotice::Listener listener;
    int token = 0;
};

NoticeState& state() {
    static NoticeState s;
    return s;
}

// Between runs (Instances::resetAll) a run starts again: nothing reported, nobody listening.
// Registered once at load, so a report from a worker thread never touches the registry.
[[maybe_unused]] const bool kResetWithEveryRun = Instances::onEveryReset([] {
    NoticeState& s = state();
    std::lock_guard lock(s.mutex);
    s.reported = false;
    s.delivered = false;
    s.listener = nullptr;
});

// The listener is looked up when the posted call runs, so a listener replaced in between (the
// game's main scene built again) is the one that hears it.
void deliverOnMainThread() {
    MainThread::post([] {
        SaveFailureNotice::Listener listener;
        {
            NoticeState& s = state();
            std::lock_guard lock(s.mutex);
            if (!s.reported || s.delivered || !s.listener) return;
            s.delivered = true;
            listener = s.listener;
        }
        listener();
    });
}

}  // namespace

void SaveFailureNotice::report() {
    NoticeState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.reported) return;
    s.reported = true;
    if (s.listener) deliverOnMainThread();
}

int SaveFailureNotice::listen(Listener listener) {
    NoticeState& s = state();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
    if (s.listener && s.reported && !s.delivered) deliverOnMainThread();
    return ++s.token;
}

void SaveFailureNotice::stopListening(int token) {
    NoticeState& s = state();
    std::lock_guard lock(s.mutex);
    if (token == s.token) s.listener = nullptr;
}

bool SaveFailureNotice::reported() {
    NoticeState& s = state();
    std::lock_guard lock(s.mutex);
    return s.reported;
}

}  // namespace eng
