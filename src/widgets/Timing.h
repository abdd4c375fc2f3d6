#pragma once
// A plain elapsed-time counter its owner steps once per frame, with save handlers and
// handlers for reaching the end time.
#include <functional>
#include <vector>

namespace VornikLib {

class Timing {
public:
    using TimingListener = std::function<void()>;
    using SetTiming = std::function<void()>;

    Timing() = default;
    explicit Timing(float second) : _endTime(second) {}

    float CurrTime() const { return _currTime; }
    void CurrTime(float t) { _currTime = t; }
    float EndTime() const { return _endTime; }

    void BeginTiming() { _startTiming = true; }
    void ContinueTiming() { _startTiming = true; }
    void StopTiming() { _startTiming = false; }
    void PauseTiming() { _startTiming = false; }
    bool IfTimingPause() const { return !_startTiming; }
    void ResetTiming() {
        _startTiming = false;
        _currTime = 0;
    }
    void RestartTiming() {
        _currTime = 0;
        _startTiming = true;
    }
    void ResetEndTime(float end) { _endTime = end; }

    // One frame's fixed step: 1 / the target frame rate (60 when none is set).
    void TickTiming();
    void UpdateTiming(float deltaTime);

    int AddTimingHandler(TimingListener h);
    void RemoveTimingHandler(int id);
    int AddSaveHandler(SetTiming h);
    void RemoveSaveHandler(int id);
    void ClearHandlers();

private:
    void runSave();
    void runTiming();
    bool _startTiming = false;
    float _currTime = 0;
    float _endTime = 0;
    [[maybe_unused]] float _timePeriod = 0;  // part of the record; nothing reads it
    std::vector<std::pair<int, TimingListener>> TimingHandler;
    std::vector<std::pair<int, SetTiming>> SaveTiming;
    int nextId_ = 1;
};

}  // namespace VornikLib
