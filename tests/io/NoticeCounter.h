#pragma once
// Counts the "progress cannot be saved" notices the player would see in one run.
#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"
#include "engine/io/SaveFailureNotice.h"

namespace iotest {

class NoticeCounter {
public:
    NoticeCounter() {
        eng::Instances::resetAll();
        token_ = eng::SaveFailureNotice::listen([this] { ++heard_; });
    }
    ~NoticeCounter() {
        eng::SaveFailureNotice::stopListening(token_);
        eng::Instances::resetAll();
    }
    NoticeCounter(const NoticeCounter&) = delete;
    NoticeCounter& operator=(const NoticeCounter&) = delete;

    // The notice reaches the listener at the start of a frame.
    int heard() {
        eng::MainThread::drain();
        return heard_;
    }

private:
    int token_ = 0;
    int heard_ = 0;
};

}  // namespace iotest
