/*
 * Adds up time while started and calls its handlers in one of two ways. TickTiming adds a fixed
 * step and runs both lists each time, without looking at the end time; UpdateTiming adds the real
 * step and runs the timing handlers only once the end is reached.
 */
#include "widgets/Timing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace VornikLib {

void Timing::TickTiming() {
    if (!_startTiming) return;
    int fps = eng::Engine::exists() ? eng::Time::targetFrameRate() : 60;
    if (fps <= 0) fps = 60;
    _currTime += 1.0f / static_cast<float>(fps);
    runSave();
    runTiming();
}

void Timing::UpdateTiming(float deltaTime) {
    if (!_startTiming) return;
    _currTime += deltaTime;
    runSave();
    if (_currTime >= _endTime) {
        // Held at the end time, then saved again so that the save handlers see the held value.
        // Counting goes on, so the timing handlers run at each later update until the owner stops
        // or resets it.
        _currTime = _endTime;
        runSave();
        runTiming();
    }
}

// Both lists draw on one id counter, so an id belongs to one handler only.
int Timing::AddTimingHandler(TimingListener h) {
    TimingHandler.emplace_back(nextId_, std::move(h));
    return nextId_++;
}

void Timing::RemoveTimingHandler(int id) {
    std::erase_if(TimingHandler, [id](auto& p) { return p.first == id; });
}

int Timing::AddSaveHandler(SetTiming h) {
    SaveTiming.emplace_back(nextId_, std::move(h));
    return nextId_++;
}

void Timing::RemoveSaveHandler(int id) {
    std::erase_if(SaveTiming, [id](auto& p) { return p.first == id; });
}

void Timing::ClearHandlers() {
    TimingHandler.clear();
    SaveTiming.clear();
}

void Timing::runSave() {
    // Runs over a copy, so a handler may add or remove handlers; the change counts from the next
    // run.
    auto handlers = SaveTiming;
    for (auto& [id, h] : handlers)
        if (h) h();
}

void Timing::runTiming() {
    auto handlers = TimingHandler;
    for (auto& [id, h] : handlers)
        if (h) h();
}

}  // namespace VornikLib
