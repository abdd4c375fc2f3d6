/*
 * Turns a downloaded list of text key-value pairs into live settings. start() launches Request,
 * which waits frame by frame for the answer and hands its text to ApplyBody; that parses the whole
 * body before ProcessItemData touches a setting. Each item goes to a handler in a fixed table or,
 * when its key is not there, to the rules for the current channel. Handlers write straight to
 * shared process-wide objects, and a number that does not parse or fails its range check leaves
 * the earlier setting in place.
 */
#include "config/TarnConfigRequest.h"

#include <functional>
#include <map>
#include <sstream>

#include "ads/AdBridge.h"
#include "ads/AdRequestTimer.h"
#include "ads/ApplicationMonitor.h"
#include "ads/InterTiming.h"
#include "config/AntiAddictionMonitor.h"
#include "config/ConfigDocument.h"
#include "config/ConfigFetch.h"
#include "config/ConfigValue.h"
#include "config/Configuration.h"
#include "config/DownloadHandlerJson.h"
#include "config/ServiceSettings.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "services/Common.h"

namespace VornikLib {

namespace {

// Both ends are inclusive: {22, 24} accepts 22, 23 and 24.
struct Range {
    int32_t low;
    int32_t high;
    bool contains(int32_t v) const { return v >= low && v <= high; }
};

// A play-time limit: accepted within its range (any value while diagnostics are on), set and
// stored so the next run starts from it.
void applyLimit(const std::string& key, const std::string& value, Range range, int32_t& field) {
    auto v = ConfigValue::ParseInt(value);
    if (!v) return;
    // With logOpen off, an UnauthAntiTime of "5" is dropped because 5 is below 30, and both the
    // field and the stored value keep what they had.
    if (!Common::instance().logOpen && !range.contains(*v)) return;
    field = *v;
    eng::PrefStore::instance().setInt(key, *v);
}

// Unlike applyLimit, the range holds even with logOpen set, and nothing is stored here. "29" is
// ignored, while "30" and "120" are taken.
void applyCheckTime(const std::string& value, int32_t& field) {
    auto v = ConfigValue::ParseInt(value);
    if (v && Range{30, 120}.contains(*v)) field = *v;
}

using Rule = std::function<void(const std::string& value)>;

// The table is built on the first call and kept for the life of the process. Keys match exactly,
// case included: "shutdown" is found, "Shutdown" is not. The handlers capture nothing and fetch
// their targets when run, so building the table touches no setting.
const std::map<std::string, Rule>& fixedRules() {
    static const std::map<std::string, Rule> rules = {
        {"shutdown", [](const std::string& v) { TarnConfigRequest::results().Shutdown = v; }},
        {"marketid", [](const std::string& v) { TarnConfigRequest::results().MarketId = v; }},
        {"InterPeriod",
         [](const std::string& v) {
             if (auto f = ConfigValue::ParseFloat(v)) {
                 Configuration::instance().InterShowPeriod = *f;
                 std::ostringstream text;
                 text << "--InterShowPeriod " << *f;
                 eng::Log::info(text.str());
             }
         }},
        {"AdTest",
         [](const std::string& v) {
             if (auto i = ConfigValue::ParseInt(v)) {
                 // "1" turns the flag on, "0" or "-1" turns it off, and text that is not a number
                 // leaves it as it was.
                 Common::instance().adTestOpen = *i > 0;
                 eng::Log::info(std::string("--adTestOpen ") + (*i > 0 ? "True" : "False"));
             }
         }},
        {"AdTimeStore",
         [](const std::string& v) {
             // The value is a switch, not an amount: "1" and "30" both make one AddTimeStore()
             // call, and "0" makes none.
             if (auto i = ConfigValue::ParseInt(v); i && *i > 0) InterTiming::AddTimeStore();
         }},
        {"AdTimer_P1",
         [](const std::string& v) { applyCheckTime(v, AdRequestTimer::state().adP1CheckTime); }},
        {"AdTimer_P2",
         [](const std::string& v) { applyCheckTime(v, AdRequestTimer::state().adP2CheckTime); }},
        {"AdTimer_P3",
         [](const std::string& v) { applyCheckTime(v, AdRequestTimer::state().adP3CheckTime); }},
        {"AdTimer_P4",
         [](const std::string& v) { applyCheckTime(v, AdRequestTimer::state().adP4CheckTime); }},
        {"UnauthAntiTime",
         [](const std::string& v) {
             applyLimit("UnauthAntiTime", v, {30, 4320}, Configuration::instance().UnauthAntiTime);
         }},
        {"AuthAntiTime",
         [](const std::string& v) {
             applyLimit("AuthAntiTime", v, {45, 1440}, Configuration::instance().AuthAntiTime);
         }},
        {"AuthAntiTimeWeekend",
         [](const std::string& v) {
             applyLimit("AuthAntiTimeWeekend", v, {90, 1440},
                        Configuration::instance().AuthAntiTimeWeekend);
         }},
        {"AntiPeriodT1",
         [](const std::string& v) {
             applyLimit("AntiPeriodT1", v, {0, 8}, Configuration::instance().AntiPeriodT1);
         }},
        {"AntiPeriodT2",
         [](const std::string& v) {
             applyLimit("AntiPeriodT2", v, {22, 24}, Configuration::instance().AntiPeriodT2);
         }},
        {"UserVerifiedStat",
         [](const std::string& v) {
             // The item is ignored unless logOpen is set, so in a normal run the configuration
             // cannot change the verification state.
             if (!Common::instance().logOpen) return;
             auto i = ConfigValue::ParseInt(v);
             UserVerifiedStat stat;
             // stat has no value until the conversion succeeds, so this return must stay ahead of
             // both uses. 2 gives UnAuth; 3 changes nothing.
             if (!i || !UserVerifiedStatFromInt(*i, stat)) return;
             // A live monitor takes the state through its own setter; the static call covers the
             // case where the component does not exist.
             if (AntiAddictionMonitor* m = AntiAddictionMonitor::instance())
                 m->SetUserVerified(stat);
             else
                 AntiAddictionMonitor::StoreUserVerified(stat);
         }},
        {"HuaweiReqTimes",
         [](const std::string& v) {
             if (auto i = ConfigValue::ParseInt(v); i && *i >= 0)
                 Configuration::instance().HuaweiAdsReqTimes = *i;
         }},
    };
    return rules;
}

// "<channel>_splash", "<channel>_anti", "<channel>_realname": applied only when the prefix is
// the current channel.
void applyChannelRule(const std::string& key, const std::string& value,
                      const std::string& channel) {
    // The key splits at its first underscore: "abc_splash" gives prefix "abc" and rule "splash",
    // but "a_b_splash" gives rule "b_splash", which matches no branch. A channel prefix therefore
    // cannot contain an underscore.
    size_t sep = key.find('_');
    if (sep == std::string::npos) return;
    std::string prefix = key.substr(0, sep);
    std::string rule = key.substr(sep + 1);
    bool known = false;
    // The prefix must be a listed channel as well as the current one, so an unlisted channel gets
    // no rules even when the key names it.
    for (const auto& p : Configuration::CHANNEL_PREFIXES) known = known || p == prefix;
    if (!known || prefix != channel) return;
    auto v = ConfigValue::ParseInt(value);
    if (!v) return;
    Configuration& c = Configuration::instance();
    if (rule == "splash") {
        if (*v == 1) TarnConfigRequest::results().SplashFetch = true;
    } else if (rule == "anti") {
        // Just 0 and 1 count here; "2" leaves the switch alone rather than reading as on.
        if (*v == 0 || *v == 1) c.AntiEnable = *v == 1;
    } else if (rule == "realname") {
        if (*v == 0 || *v == 1) c.RealNameEnable = *v == 1;
    }
}

}  // namespace

TarnConfigRequest::Results& TarnConfigRequest::results() {
    return eng::ProcessInstance<Results>::get();
}

// The arguments choose the normal configuration over the test one and allow the ad refill once the
// body is applied.
void TarnConfigRequest::start() { startRoutine(Request(false, true)); }

void TarnConfigRequest::ProcessItemData(const std::vector<ConfigItem>& items, bool /*isTest*/) {
    const std::string channel = AdBridge::instance().GetChannel();
    for (const ConfigItem& item : items) {
        // The fixed table is searched first, so a key found there never reaches the channel rules.
        auto rule = fixedRules().find(item.conKey);
        if (rule != fixedRules().end())
            rule->second(item.conValue);
        else
            applyChannelRule(item.conKey, item.conValue, channel);
    }
    // This must follow the loop, because it overrides the "_anti" and "_realname" items: with the
    // SDK disabled, an AntiEnable just set to false goes back to true. It also runs for an empty
    // list.
    if (!AdBridge::instance().IsSDKEnable()) {
        Configuration& c = Configuration::instance();
        c.AntiEnable = true;
        c.RealNameEnable = true;
    }
}

bool TarnConfigRequest::ApplyBody(const std::string& body) {
    // Logged before parsing, so a rejected body leaves a trace too.
    eng::Log::info(ConfigFetch::ForLog(ConfigDocument::WrapConfig(body)));
    std::string why;
    auto items = ConfigDocument::ReadConfig(body, &why);
    if (!items) {
        eng::Log::error("tarn request error configuration body rejected, nothing applied: " + why);
        return false;
    }
    ProcessItemData(*items, false);
    return true;
}

// Runs as a routine over several frames and ends at the first failure: no server address, a failed
// response or a rejected body. Each of these exits leaves the settings and the ads untouched.
eng::Routine TarnConfigRequest::Request(bool test, bool startRefill) {
    if (test) eng::Log::info("--get kv config");
    std::string why;
    std::string url = ConfigFetch::ServerUrl(ConfigFetch::ConfigPath(test), &why);
    if (url.empty()) {
        ConfigFetch::LogNoServer(why);
        co_return;
    }
    if (test) eng::Log::info(url);
    // The fetch is polled once per frame, so the game keeps running meanwhile, and the response is
    // read only after ready() is true.
    PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url));
    while (!fetch.ready()) co_await eng::nextFrame();
    const eng::HttpResponse& response = fetch.response();
    if (!response.ok) {
        eng::Log::error("tarn request error " + response.error);
        co_return;
    }
    if (!ApplyBody(DownloadHandlerJson::GetContent(response))) co_return;
    // Comes last so that the refill begins with the new settings already in place.
    if (startRefill) ApplicationMonitor::LoadAds();
}

}  // namespace VornikLib
