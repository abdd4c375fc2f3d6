/*
 * Holds the process-wide host and both directions of traffic through it. Callers reach the current
 * host by method name and get a HostValue at once; reports return through the host's listener,
 * queued on the main thread by report() or run in place by fire(). The typed readers at the end
 * give the fallback when the value holds another kind.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/Instances.h"
#include "engine/core/MainThread.h"

namespace eng {

namespace {
std::shared_ptr<HostBridge>& currentHost() {
    static std::shared_ptr<HostBridge> h = std::make_shared<NullHost>();
    return h;
}
}  // namespace

HostBridge& HostBridge::current() { return *currentHost(); }

// Null installs a NullHost, so current() has an object to return. A reference taken from current()
// earlier does not keep the old host alive.
void HostBridge::setCurrent(std::shared_ptr<HostBridge> host) {
    currentHost() = host ? std::move(host) : std::make_shared<NullHost>();
}

void HostBridge::reset() { currentHost() = std::make_shared<NullHost>(); }

// A run starts with no host installed, as a new process does.
[[maybe_unused]] const bool kResetWithEveryRun =
    Instances::onEveryReset([] { HostBridge::reset(); });

void HostBridge::report(HostCallback cb) {
    if (!listener_) return;
    // The task carries its own copy, so a listener set before it runs does not receive this
    // report.
    auto listener = listener_;
    MainThread::post([listener, cb = std::move(cb)] { listener(cb); });
}

HostValue NullHost::call(const std::string& method, const HostArgs&) {
    if (method.rfind("is", 0) == 0 || method == "hasOpenedDialogs") return false;
    if (method == "getChannelName") return std::string();
    return {};
}

HostValue RecordingHost::call(const std::string& method, const HostArgs& args) {
    calls_.push_back({method, args});
    // A preset wins over the defaults; without one, "isReady" has "is" at position 0 and gives
    // false.
    auto it = results_.find(method);
    if (it != results_.end()) return it->second;
    if (method.rfind("is", 0) == 0 || method == "hasOpenedDialogs") return false;
    if (method == "getChannelName") return std::string();
    return {};
}

void RecordingHost::fire(const std::string& name, HostArgs args) {
    if (listener_) listener_({name, std::move(args)});
}

int RecordingHost::count(const std::string& method) const {
    int n = 0;
    for (auto& c : calls_)
        if (c.method == method) ++n;
    return n;
}

bool hostBool(const HostValue& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return fallback;
}

std::string hostString(const HostValue& v, const std::string& fallback) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return fallback;
}

int64_t hostInt(const HostValue& v, int64_t fallback) {
    // A 32-bit value widens; a bool, float or numeric string gives the fallback.
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    if (auto* l = std::get_if<int64_t>(&v)) return *l;
    return fallback;
}

}  // namespace eng
