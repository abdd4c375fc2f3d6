/*
 * Prints the faults of a soak run as they happen and lets a dying process still end its output
 * with the totals. Error lines and reported faults meet in add, under one mutex that also guards
 * the context text. Crashes, sanitizer deaths and hung frames share gDying: whichever sets it
 * first prints its fault and calls printLastLine. A signal handler gets no object, so the
 * constructor publishes the two counters through file-level pointers, which allows one recorder at
 * a time.
 */
#include "soak/SoakFaults.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

std::mutex gPrintMutex;
std::string gContext;

// Only async-signal-safe calls from here to the end of the handler.
void writeText(const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

// Fills the buffer from its end: for -42 it stores '2', '4', then '-', and i ends on the sign. The
// do loop makes 0 print one digit.
void writeNumber(int64_t v) {
    char buf[24];
    int i = sizeof buf;
    buf[--i] = '\0';
    bool negative = v < 0;
    uint64_t u = negative ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    do {
        buf[--i] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0 && i > 1);
    if (negative && i > 0) buf[--i] = '-';
    writeText(buf + i);
}

std::atomic<bool> gDying{false};

// The counters of the live recorder, for the handlers.
std::atomic<int64_t>* gEventCounter = nullptr;
std::atomic<int64_t>* gFaultCounter = nullptr;

void printLastLine() {
    int64_t events = gEventCounter ? gEventCounter->load() : 0;
    // The death itself has not gone through add, hence the one more: with 2 counted, the line says
    // 3 faults.
    int64_t faults = gFaultCounter ? gFaultCounter->load() + 1 : 1;
    writeText("at event ");
    writeNumber(events);
    writeText("\n");
    writeNumber(events);
    writeText(" events, ");
    writeNumber(faults);
    writeText(" faults\n");
}

// A different signal raised while reporting finds gDying set and skips the report. With the
// default action restored, raising the signal again ends the process with its true signal status.
void onSignal(int sig) {
    if (!gDying.exchange(true)) {
        writeText("fault: crash: signal ");
        writeNumber(sig);
        writeText(" (");
        writeText(strsignal(sig));
        writeText(")\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, STDOUT_FILENO);
        printLastLine();
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() {
    if (gDying.exchange(true)) return;
    writeText("fault: sanitizer report (above)\n");
    printLastLine();
}
#endif

}  // namespace

SoakFaults::SoakFaults() {
    gEventCounter = &event_;
    gFaultCounter = &count_;
    sinkId_ = eng::Log::addSink([this](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) add("error line", line.text);
    });
}

// The watchdog reads the members, so it is joined first; this can take up to the 250 ms it sleeps
// between looks.
SoakFaults::~SoakFaults() {
    stopWatch_.store(true);
    if (watchdog_.joinable()) watchdog_.join();
    eng::Log::removeSink(sinkId_);
    gEventCounter = nullptr;
    gFaultCounter = nullptr;
}

void SoakFaults::setContext(const std::string& context) {
    std::lock_guard lock(gPrintMutex);
    gContext = context;
}

void SoakFaults::add(const std::string& kind, const std::string& detail) {
    // Error lines may come from worker threads.
    std::lock_guard lock(gPrintMutex);
    count_.fetch_add(1);
    std::printf("fault: %s at event %lld (%s): %s\n", kind.c_str(),
                static_cast<long long>(event_.load()), gContext.c_str(), detail.c_str());
    std::fflush(stdout);
}

namespace {
int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void SoakFaults::frameBegins() { frameStartedAt_.store(nowNanoseconds()); }

void SoakFaults::frameEnds() { frameStartedAt_.store(0); }

// To be called once at most: assigning to a thread that is still joinable ends the program.
void SoakFaults::watchFrames(double limitSeconds) {
    watchdog_ = std::thread([this, limitSeconds] { watch(limitSeconds); });
}

void SoakFaults::watch(double limitSeconds) {
    const auto limit = static_cast<int64_t>(limitSeconds * 1e9);
    while (!stopWatch_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // Read once, since the frame may end between the two tests; a second load could give 0 and
        // make the frame look as old as the clock.
        const int64_t started = frameStartedAt_.load();
        if (started == 0 || nowNanoseconds() - started < limit) continue;
        std::lock_guard lock(gPrintMutex);
        if (gDying.exchange(true)) return;
        std::printf("fault: hang at event %lld (%s): a frame has not ended after %.0f s\n",
                    static_cast<long long>(event_.load()), gContext.c_str(), limitSeconds);
        // The last line goes past stdio straight to the descriptor, so the buffered fault must
        // leave first.
        std::fflush(stdout);
        printLastLine();
        std::_Exit(124);
    }
}

void SoakFaults::installCrashHandlers() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports bad accesses itself (with the stack); its death calls back here.
    __sanitizer_set_death_callback(onSanitizerDeath);
    ::signal(SIGABRT, onSignal);
#else
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, onSignal);
#endif
}
