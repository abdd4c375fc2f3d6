/*
 * Decides at each offered moment whether an interstitial may run, and stages it. The clock,
 * callbacks and position live in one process-wide State; update ticks the clock, and SaveTime
 * copies it to the preferences. An accepted offer goes from InterShowTiming, through the notice if
 * the scene has one, to InterShow and then AdBreakHidden. While logging is open, update also
 * refreshes a status line on screen.
 */
#include "ads/InterTiming.h"

#include <cmath>
#include <sstream>

#include "ads/AdBridge.h"
#include "ads/AdLinks.h"
#include "ads/AdsManager.h"
#include "ads/AppPauseHandler.h"
#include "ads/VideoAD.h"
#include "config/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/Text.h"
#include "services/Common.h"
#include "widgets/Timer.h"

namespace VornikLib {

namespace {

eng::PrefStore& prefs() { return eng::PrefStore::instance(); }

// Stream formatting drops trailing zeros, so 60 prints as 60, where std::to_string would give
// 60.000000.
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

const char* bit(bool b) { return b ? "1" : "0"; }

// Half a frame step: the clock is a float sum of fixed steps and drifts by a little.
float stepSlack() {
    // 60 stands in when there is no engine or the rate is not positive, which also avoids dividing
    // by zero. At 60 the slack is about 0.0083 s, so a clock of 59.995 passes a period of 60.
    int fps = eng::Engine::exists() ? eng::Time::targetFrameRate() : 60;
    return 0.5f / static_cast<float>(fps > 0 ? fps : 60);
}

}  // namespace

InterTiming::State& InterTiming::state() { return eng::ProcessInstance<State>::get(); }

InterTiming* InterTiming::Instance() { return eng::SingleInstance<InterTiming>::instance(); }

void InterTiming::awake() {
    if (!eng::SingleInstance<InterTiming>::claim(*this)) return;
    // The name must match the one InterDelayShowTiming passes to invoke.
    registerMethod("InterDelayShow", [] { InterShowTiming(state().delayedPosition); });
}

void InterTiming::start() {
    // The clock may already exist, made by AddTimeStore or by an earlier component; replacing it
    // would lose the time counted so far.
    if (!state().timing) makeClock(0);
}

Timing& InterTiming::makeClock(float value) {
    State& s = state();
    s.timing = std::make_unique<Timing>();
    s.timing->CurrTime(value);
    // A new clock has no handlers, so without this line its time would not reach the preferences.
    s.timing->AddSaveHandler(&InterTiming::SaveTime);
    s.timing->BeginTiming();
    return *s.timing;
}

bool InterTiming::HasClock() { return static_cast<bool>(state().timing); }

float InterTiming::GetCurrTime() { return HasClock() ? state().timing->CurrTime() : 0.0f; }

void InterTiming::SaveTime() {
    float clock = GetCurrTime();
    // Writes only once the clock leads the saved value by more than 20 seconds: with 40 saved, 60
    // is skipped and 60.5 is stored.
    if (clock > prefs().getFloat(COUNT_TIME, 0) + SAVE_STEP) prefs().setFloat(COUNT_TIME, clock);
}

// The saved value must be zeroed along with the clock. If 100 stayed saved, SaveTime would write
// nothing until the new clock passed 120.
void InterTiming::ResetSaveTime() {
    prefs().setFloat(COUNT_TIME, 0);
    if (Timing* t = state().timing.get()) t->RestartTiming();
}

// Adds the saved time to a running clock, so 5 counted and 40 saved give 45. Each call adds it
// again, so it belongs once at the start of a run.
void InterTiming::AddTimeStore() {
    if (!prefs().hasKey(COUNT_TIME)) prefs().setFloat(COUNT_TIME, 0);
    float saved = prefs().getFloat(COUNT_TIME, 0);
    if (Timing* t = state().timing.get())
        t->CurrTime(t->CurrTime() + saved);
    else
        makeClock(saved);
}

void InterTiming::update() {
    if (Timing* t = state().timing.get()) t->TickTiming();
    if (Common::instance().logOpen) refreshDiagnostics();
}

bool InterTiming::InterShowTiming(const std::string& position) {
    State& s = state();
    if (!s.timing) return false;
    float clock = s.timing->CurrTime();
    float period = Configuration::instance().InterShowPeriod;
    AdsManager& ads = AdsManager::instance();
    bool ready = ads.IsInterReady();
    eng::Log::info("--InterShowTiming " + position + " clock " + number(clock) + " period " +
                   number(period) + " ready " + bit(ready));
    // Recorded even when the offer is then refused; InterShow reports the latest name.
    s.timingName = position;
    if (clock + stepSlack() < period || !ready) return false;
    // Resetting before the notice means another offer made during it finds the clock near zero.
    ResetSaveTime();
    eng::GameObject* adBreak = FindObject("VornikUI", "AdBreak");
    // Without a notice object the advert starts at once, and since isAdBreaking is not set here,
    // neither callback is run for it.
    if (!adBreak) {
        InterShow();
        return true;
    }
    if (s.beforeCall) s.beforeCall();
    adBreak->setActive(true);
    if (eng::GameObject* text = FindObject(adBreak, "AdBreakText")) text->setActive(true);
    Timer::createTimer("InterShowTimer").startTiming(AD_BREAK_TIME, [] { InterShow(); });
    s.isAdBreaking = true;
    return true;
}

// The position is read when the delayed call fires, so a second request within the half second
// replaces the first one's position.
void InterTiming::InterDelayShowTiming(const std::string& position) {
    state().delayedPosition = position;
    invoke("InterDelayShow", 0.5f);
}

void InterTiming::InterShow() {
    // Hides the notice one second after the show request, so a notice raised at 0 s leads to the
    // advert at 1 s and is gone by 2 s.
    if (eng::Engine::exists())
        Timer::createTimer("HiddenTimer").startTiming(AD_BREAK_TIME, [] { AdBreakHidden(); });
    AdBridge::instance().LockAding();
    AdsManager::instance().ShowADInter();
    AdLinks::Track("InterAdsPos", "Position", state().timingName);
    // Reset again because the clock kept ticking during the notice; the period counts from the
    // show.
    ResetSaveTime();
    if (Timing* t = state().timing.get()) t->ContinueTiming();
}

// Both the timer and OnInterClosed can lead here. The first call clears isAdBreaking, so the
// second does not run the closing handler again. The flag is still true while that handler runs.
void InterTiming::AdBreakHidden() {
    State& s = state();
    // The closing handler pairs with the opening one: it runs only when a notice was staged.
    if (s.isAdBreaking && s.afterCall) s.afterCall();
    if (eng::GameObject* adBreak = FindObject("VornikUI", "AdBreak")) adBreak->setActive(false);
    s.isAdBreaking = false;
}

// Replaces the previous handler; an empty one is allowed, as it is tested before the call.
void InterTiming::SetAdBreakBefore(AdBreakCallback handler) {
    state().beforeCall = std::move(handler);
}

void InterTiming::SetAdBreakAfter(AdBreakCallback handler) {
    state().afterCall = std::move(handler);
}

void InterTiming::OnAdStarted(const std::string&) { AdsManager::instance().NotifyAdStarted(); }
void InterTiming::OnAdFinished(const std::string&) { AdsManager::instance().NotifyAdFinished(); }

bool InterTiming::isAdBreaking() { return state().isAdBreaking; }
const std::string& InterTiming::timingName() { return state().timingName; }

eng::GameObject* InterTiming::FindObject(eng::GameObject* parent, const std::string& name) {
    // Lets the overload below pass on a parent that was not found.
    if (!parent) return nullptr;
    if (parent->name == name) return parent;
    eng::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::GameObject* found = FindObject(&t.child(i)->gameObject(), name)) return found;
    return nullptr;
}

eng::GameObject* InterTiming::FindObject(const std::string& parentName, const std::string& name) {
    if (!eng::Engine::exists()) return nullptr;
    return FindObject(eng::Engine::get().find(parentName), name);
}

// A clock of 45.7, a period of 60, a ready interstitial, no video and test mode off begin the line
// as "45-60 i1-v0 t0-"; the clock is truncated, not rounded.
std::string InterTiming::DiagnosticText() {
    const Configuration& cfg = Configuration::instance();
    AdsManager& ads = AdsManager::instance();
    AdBridge& bridge = AdBridge::instance();
    VideoAD* video = VideoAD::instance();
    std::string t;
    t += std::to_string(static_cast<int>(GetCurrTime()));
    t += "-" + number(cfg.InterShowPeriod);
    t += std::string(" i") + bit(ads.IsInterReady());
    t += std::string("-v") + bit(VideoAD::VideoReady());
    t += std::string(" t") + bit(Common::instance().adTestOpen);
    t += "-" + ads.currInterName;
    t += "-" + (video ? video->currVideoName : std::string("0"));
    t += "v" + Configuration::APP_VERSION;
    t += "-b" + bridge.GetBuildNumber();
    t += " bg-" + std::to_string(AppPauseHandler::instance().BGStateValue());
    t += " c-" + bridge.GetChannel();
    t += "\n";
    t += std::string(" re-") + bit(cfg.RealNameEnable);
    t += std::string(" ae-") + bit(cfg.AntiEnable);
    t += " at-" + std::to_string(AdLinks::CountedMinutes());
    t += " st-" + AdLinks::UserVerifiedName();
    t += " un-" + std::to_string(cfg.UnauthAntiTime);
    t += " au-" + std::to_string(cfg.AuthAntiTime);
    t += " we-" + std::to_string(cfg.AuthAntiTimeWeekend);
    t += " t1-" + std::to_string(cfg.AntiPeriodT1);
    t += " t2-" + std::to_string(cfg.AntiPeriodT2);
    t += " hw-" + std::to_string(cfg.HuaweiAdsReqTimes);
    return t;
}

void InterTiming::refreshDiagnostics() {
    // Lets 29 calls pass and refreshes on the 30th, since building the text queries many services.
    if (frame_count < HALF_TARGET_FRAME - 1) {
        ++frame_count;
        return;
    }
    frame_count = 0;
    // The object is looked up again once the handle is empty, and the colour is applied only at
    // that point.
    if (!logShowTxt) {
        if (eng::GameObject* o = eng::Engine::get().find("LogShowText")) {
            logShowTxt = o->handle();
            if (auto* text = o->getComponent<eng::ui::Text>())
                text->color = Configuration::instance().logColor;
        }
    }
    logShowText = DiagnosticText();
    if (eng::GameObject* o = logShowTxt.get())
        if (auto* text = o->getComponent<eng::ui::Text>()) text->text = logShowText;
}

}  // namespace VornikLib
