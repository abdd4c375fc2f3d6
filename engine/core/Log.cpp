/*
 * Writes log lines to standard error, if echo and level allow, and hands them to the registered
 * sinks whatever their level. One LogState, made on first use, keeps sinks and settings behind a
 * mutex. LogCapture is such a sink, registered for as long as it lives, and guards its stored
 * lines with a mutex of its own.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel echoLevel = [] {
        const char* v = std::getenv("TANGRAM_LOG");
        return v && std::strcmp(v, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
    }();
    // Quiet turns off the echo only; sinks still get the lines.
    bool echo = [] {
        const char* v = std::getenv("TANGRAM_LOG");
        return !(v && std::strcmp(v, "quiet") == 0);
    }();
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}
}  // namespace

void Log::write(LogLevel level, const std::string& text) {
    auto& s = state();
    std::map<int, Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Copied so the sinks run with the lock released; one that logs or adds a sink would
        // otherwise lock the same mutex twice.
        sinks = s.sinks;
        // With the minimum at Info (1), Debug (0) stays out and Warning (2) is echoed.
        echo = s.echo && static_cast<int>(level) >= static_cast<int>(s.echoLevel);
    }
    if (echo) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    LogLine line{level, text};
    for (auto& [id, sink] : sinks) sink(line);
}

bool Log::wanted(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return !s.sinks.empty() || (s.echo && static_cast<int>(level) >= static_cast<int>(s.echoLevel));
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

void Log::setEchoLevel(LogLevel minimum) {
    std::lock_guard lock(state().mutex);
    state().echoLevel = minimum;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor has to remove it.
    sinkId_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}
LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
// Takes no lock itself, because count locks the non-recursive mutex.
bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
int LogCapture::count(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}
void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
