#pragma once
// The engine log. Every subsystem writes here; tests capture lines with LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Debug lines (file contents and the like) are not echoed unless TANGRAM_LOG=debug.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void debug(const std::string& text) { write(LogLevel::Debug, text); }
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);
    // Whether a line at this level would reach anyone (echoed, or a sink listening), so that a
    // line written very often need not be put together for nobody.
    static bool wanted(LogLevel level);

    // Lines go to standard error unless silenced (TANGRAM_LOG=quiet or setEcho(false)); debug
    // lines too with TANGRAM_LOG=debug.
    static void setEcho(bool echo);
    // Lines below this level are not echoed (sinks still get them).
    static void setEchoLevel(LogLevel minimum);
    using Sink = std::function<void(const LogLine&)>;
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every line written while it lives. Thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<LogLine> lines() const;
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace eng
