#pragma once
// Clocks the engine reads: real time since start, and the local calendar time. Game code
// never reads the system clock directly, so tests control both.
#include <chrono>
#include <memory>

namespace eng {

class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double now() const = 0;  // seconds since the clock started
};

class SystemRealClock : public RealClock {
public:
    SystemRealClock() : start_(std::chrono::steady_clock::now()) {}
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Advanced only by its owner: the headless loop and tests.
class ManualRealClock : public RealClock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int weekday = 6;  // 0 = Sunday .. 6 = Saturday
    int dayOfYear = 1;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemLocalClock : public LocalClock {
public:
    LocalDateTime now() const override;
};

class FixedLocalClock : public LocalClock {
public:
    explicit FixedLocalClock(LocalDateTime t) : t_(t) {}
    LocalDateTime now() const override { return t_; }
    void set(LocalDateTime t) { t_ = t; }

private:
    LocalDateTime t_;
};

// A calendar date/time from its parts, with the weekday and day of year filled in.
LocalDateTime makeLocalDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                int second = 0);

}  // namespace eng
