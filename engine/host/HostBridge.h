#pragma once
// The bridge to the platform's host plug-in (on a phone, Java code beside the engine).
// Calls go by method name with a few argument kinds and return at once; the host reports
// back later through one listener, always on the main thread.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string,
                               std::vector<int64_t>, std::map<std::string, std::string>>;
using HostArgs = std::vector<HostValue>;

// A report from the host: its handler name ("onInterLoaded", ...) and arguments.
struct HostCallback {
    std::string name;
    HostArgs args;
};
using HostListener = std::function<void(const HostCallback&)>;

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls a host method. The result is empty for methods without one.
    virtual HostValue call(const std::string& method, const HostArgs& args = {}) = 0;
    // Where the host's reports go ("setCallBackListener" on a phone).
    virtual void setListener(HostListener listener) { listener_ = std::move(listener); }
    // The host's own frame step (delayed reports, simulated dialogs); main thread.
    virtual void update(float /*unscaledDelta*/) {}
    // How long the host can go without update() before something of its own falls due (a
    // delayed report, the next second of a countdown on screen); 0 while it needs every frame.
    virtual double secondsUntilDue() const { return std::numeric_limits<double>::infinity(); }

    // The process-wide host; the null host until the platform sets one.
    static HostBridge& current();
    static void setCurrent(std::shared_ptr<HostBridge> host);
    static void reset();

protected:
    // Delivers a report on the main thread at the start of the next frame.
    void report(HostCallback cb);
    HostListener listener_;
};

// Nothing is ever ready, the channel key is empty, and the host never reports back.
class NullHost : public HostBridge {
public:
    HostValue call(const std::string& method, const HostArgs& args = {}) override;
};

// Records every call, answers with preset results and fires any report on demand (tests).
class RecordingHost : public HostBridge {
public:
    struct Call {
        std::string method;
        HostArgs args;
    };
    HostValue call(const std::string& method, const HostArgs& args = {}) override;
    void setResult(const std::string& method, HostValue value) { results_[method] = value; }
    // Delivers a report at once, as the host would on the main thread.
    void fire(const std::string& name, HostArgs args = {});
    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& method) const;
    void clear() { calls_.clear(); }
    bool hasListener() const { return static_cast<bool>(listener_); }

private:
    std::vector<Call> calls_;
    std::map<std::string, HostValue> results_;
};

// Typed reads of a host result or argument.
bool hostBool(const HostValue& v, bool fallback = false);
std::string hostString(const HostValue& v, const std::string& fallback = "");
int64_t hostInt(const HostValue& v, int64_t fallback = 0);

}  // namespace eng
