#pragma once
// The soak run's fault count. Every error line of the engine log is a fault; the driver adds
// hangs and stuck screens. A crash or a sanitizer report ends the process: the handlers print
// the count with that fault and the last line before the process dies, so the run's output
// still ends in "N events, K faults".
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class SoakFaults {
public:
    SoakFaults();
    ~SoakFaults();
    SoakFaults(const SoakFaults&) = delete;
    SoakFaults& operator=(const SoakFaults&) = delete;

    // The event being played (shown with each fault, and in the last line after a crash).
    void setEvent(int64_t event) { event_.store(event); }
    // Extra words shown with each fault: the screen on top and the seed.
    void setContext(const std::string& context);
    void add(const std::string& kind, const std::string& detail);
    int64_t count() const { return count_.load(); }
    // Catches fatal signals and sanitizer deaths from here on.
    void installCrashHandlers();
    // A frame that never ends is a hang the frame check cannot see: past this many seconds a
    // watchdog prints the fault and the last line and ends the process.
    void watchFrames(double limitSeconds);
    void frameBegins();
    void frameEnds();

private:
    void watch(double limitSeconds);

    int sinkId_ = 0;
    std::thread watchdog_;
    std::atomic<bool> stopWatch_{false};
    std::atomic<int64_t> frameStartedAt_{0};  // steady-clock nanoseconds; 0 between frames
    std::atomic<int64_t> event_{0};
    std::atomic<int64_t> count_{0};
};
