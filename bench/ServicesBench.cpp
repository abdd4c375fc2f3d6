// Service library costs that land inside a frame: applying the remote configuration when it
// arrives, writing one analytics report, and the play-time monitor's work per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/AntiAddictionMonitor.h"
#include "config/Configuration.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Clock.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "services/TrackEvent.h"
#include "support/TempDir.h"

namespace {

// A fresh process state in a temporary persistent folder, with a quiet log and a null host.
class ServiceState {
public:
    // The order matters: the log is muted before anything else runs, the process-wide instances
    // are dropped, and only then is the folder set and the preference store opened, so the store
    // that stays open belongs to the new state and writes to the temporary folder.
    ServiceState() {
        eng::Log::setEcho(false);
        eng::Instances::resetAll();
        eng::Folders::setPersistentDataPath(dir_.path());
        eng::PrefStore::instance().open(dir_.file("prefs.sqlite"));
    }
    // Runs before dir_ is destroyed, so the instances are dropped while their folder is still
    // there.
    ~ServiceState() {
        eng::Instances::resetAll();
        eng::Folders::reset();
        eng::Log::setEcho(true);
    }

private:
    testing_support::TempDir dir_{"tangram-bench-services"};
};

// A configuration of `items` settings, the limits among them (each stored).
std::string configBody(int items) {
    // Keys and values pair up by index, so both arrays must keep the same length and order, and
    // the 8 in configBody must match it. With 100 items the list goes round 12 times and starts
    // again, so the first four keys appear 13 times and the others 12.
    const char* keys[] = {"InterPeriod", "AdTimer_P1", "vivo_anti",      "AuthAntiTime",
                          "marketid",    "AdTest",     "HuaweiReqTimes", "UnknownKey"};
    const char* values[] = {"120", "60", "1", "100", "m", "0", "3", "x"};
    std::string body = "[";
    for (int i = 0; i < items; ++i) {
        if (i) body += ",";
        // Item 0 becomes {"conKey":"InterPeriod","conValue":"120"}. Nothing is escaped, so a key
        // or value added here must not hold a quote or a backslash.
        body += std::string(R"({"conKey":")") + keys[i % 8] + R"(","conValue":")" + values[i % 8] +
                "\"}";
    }
    return body + "]";
}

void BM_ConfigurationBodyApply(benchmark::State& state) {
    ServiceState services;
    const std::string body = configBody(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VornikLib::TarnConfigRequest::ApplyBody(body));
    // Makes the report show settings per second, which lets the 10 and 100 item runs be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConfigurationBodyApply)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsReport(benchmark::State& state) {
    ServiceState services;
    for (auto _ : state) VornikLib::TrackEvent::Track("InterAdsPos", "Position", "PassedLV");
}
BENCHMARK(BM_AnalyticsReport)->Unit(benchmark::kMicrosecond);

void BM_PlayTimeMonitorFrame(benchmark::State& state) {
    ServiceState services;
    eng::HeadlessLoop loop;
    // A fixed clock keeps the monitor's work the same at whatever hour the benchmark runs.
    loop.engine().setLocalClock(
        std::make_shared<eng::FixedLocalClock>(eng::makeLocalDateTime(2024, 5, 15, 10, 0)));
    VornikLib::Configuration::instance().AntiEnable = true;
    VornikLib::AntiAddictionMonitor::shared().realNameChecked = true;
    eng::PrefStore::instance().setInt("UserVerifiedStat", 1);
    auto& monitor =
        loop.engine().createObject("AntiAddiction").addComponent<VornikLib::AntiAddictionMonitor>();
    // One whole frame runs untimed after the component is added. The timed loop then calls
    // update() directly, so the rest of the engine's frame is not measured.
    loop.frame();
    for (auto _ : state) monitor.update();
}
BENCHMARK(BM_PlayTimeMonitorFrame);

}  // namespace
