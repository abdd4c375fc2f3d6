/*
 * Compares the play time and the local hour with limits and asks the host for a dialog when one is
 * reached. A monitor first claims the single live place, fills in missing preferences and loads
 * the verification state, then copies the limits into Configuration and starts its clock from the
 * stored minutes. Each frame ticks that clock, and a start-up countdown must finish before the
 * periodic checks run. The clock's save handler writes whole minutes to the preference store, and
 * the limit checks read that stored count, not the clock.
 */
#include "config/AntiAddictionMonitor.h"

#include <cmath>

#include "ads/AdBridge.h"
#include "config/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"

namespace VornikLib {

namespace {

eng::PrefStore& prefs() { return eng::PrefStore::instance(); }

// Weekdays count from Sunday as 0, so 0 and 6 are Sunday and Saturday.
bool isWeekend(const eng::LocalDateTime& t) { return t.weekday == 0 || t.weekday == 6; }

eng::LocalDateTime localNow() { return eng::Engine::get().localClock().now(); }

// Writes a default only where no value is stored, so limits saved earlier survive a restart.
void createIfMissing(const std::string& key, int32_t value) {
    if (!prefs().hasKey(key)) prefs().setInt(key, value);
}

}  // namespace

AntiAddictionMonitor::Shared& AntiAddictionMonitor::shared() {
    return eng::ProcessInstance<Shared>::get();
}

AntiAddictionMonitor* AntiAddictionMonitor::instance() {
    return eng::SingleInstance<AntiAddictionMonitor>::instance();
}

int32_t AntiAddictionMonitor::CountedMinutes() { return prefs().getInt(ANTI_COUNT_TIME_SAVE, 0); }

// Unlike SetUserVerified(), this clears a minor's count even when the stored state is already
// UnderageAuth.
void AntiAddictionMonitor::StoreUserVerified(UserVerifiedStat stat) {
    prefs().setInt(USER_VERIFIED_STAT_SAVE, static_cast<int32_t>(stat));
    if (stat == UserVerifiedStat::UnderageAuth) prefs().setInt(ANTI_COUNT_TIME_SAVE, 0);
}

void AntiAddictionMonitor::awake() {
    // A monitor that fails the claim keeps claimed_ false, which makes its start() and update()
    // return at once, so play time is not counted twice.
    if (!eng::SingleInstance<AntiAddictionMonitor>::claim(*this)) return;
    claimed_ = true;
    createIfMissing(ANTI_COUNT_TIME_SAVE, 0);
    createIfMissing(AUTH_ANTI_TIME_SAVE, Configuration::kDefaultAuthAntiTime);
    createIfMissing(AUTH_ANTI_TIME_WEEKEND_SAVE, Configuration::kDefaultAuthAntiTimeWeekend);
    createIfMissing(UNAUTH_ANTI_TIME_SAVE, Configuration::kDefaultUnauthAntiTime);
    createIfMissing(ANTI_PERIOD_T1_SAVE, Configuration::kDefaultAntiPeriodT1);
    createIfMissing(ANTI_PERIOD_T2_SAVE, Configuration::kDefaultAntiPeriodT2);

    if (!prefs().hasKey(USER_VERIFIED_STAT_SAVE))
        prefs().setInt(USER_VERIFIED_STAT_SAVE, static_cast<int32_t>(UserVerifiedStat::UnAuth));
    int32_t stored = prefs().getInt(USER_VERIFIED_STAT_SAVE, 2);
    if (!UserVerifiedStatFromInt(stored, userVerified)) {
        // A value outside the enumeration would escape every limit: start unverified again.
        eng::Log::warning("--UserVerifiedStat " + std::to_string(stored) +
                          " unknown, using UnAuth");
        userVerified = UserVerifiedStat::UnAuth;
        prefs().setInt(USER_VERIFIED_STAT_SAVE, static_cast<int32_t>(userVerified));
    }

    eng::LocalDateTime t = localNow();
    // Packs the date into one number that sorts by time: year 2000, month 3, day 7 gives 20000307.
    int32_t today = t.year * 10000 + t.month * 100 + t.day;
    if (!prefs().hasKey(NOW_DAY_SAVE)) {
        prefs().setInt(NOW_DAY_SAVE, today);
        return;
    }
    // Only a later day counts. If the device date is moved back, the stored day stays, and moving
    // it forward again to that same day clears nothing.
    if (prefs().getInt(NOW_DAY_SAVE, today) < today) {
        prefs().setInt(NOW_DAY_SAVE, today);
        // Only a minor's allowance is daily; the unverified trial is a total.
        if (userVerified == UserVerifiedStat::UnderageAuth) prefs().setInt(ANTI_COUNT_TIME_SAVE, 0);
    }
}

void AntiAddictionMonitor::start() {
    if (!claimed_) return;
    Configuration& c = Configuration::instance();
    c.AuthAntiTime = prefs().getInt(AUTH_ANTI_TIME_SAVE, c.AuthAntiTime);
    c.AuthAntiTimeWeekend = prefs().getInt(AUTH_ANTI_TIME_WEEKEND_SAVE, c.AuthAntiTimeWeekend);
    c.UnauthAntiTime = prefs().getInt(UNAUTH_ANTI_TIME_SAVE, c.UnauthAntiTime);
    c.AntiPeriodT1 = prefs().getInt(ANTI_PERIOD_T1_SAVE, c.AntiPeriodT1);
    c.AntiPeriodT2 = prefs().getInt(ANTI_PERIOD_T2_SAVE, c.AntiPeriodT2);
    // The store holds minutes and the clock runs in seconds, so 12 stored minutes start it at 720.
    // Seconds beyond the last saved minute are not carried over.
    if (!timing) CreateClock(static_cast<float>(CountedMinutes()) * 60.0f);
}

// The handler captures this, which holds because the monitor owns the clock and the clock goes
// away with it.
void AntiAddictionMonitor::CreateClock(float seconds) {
    timing = std::make_unique<Timing>();
    timing->CurrTime(seconds);
    timing->AddSaveHandler([this] { SaveTime(); });
    timing->BeginTiming();
}

void AntiAddictionMonitor::update() {
    if (!claimed_) return;
    if (timing) timing->TickTiming();

    Shared& s = shared();
    // Counts down in frames and runs the start-up check once, on reaching zero. Until then the
    // early return holds back the periodic checks, which also need the realNameChecked set here.
    if (s.realNameVerifiedStartCount > 0) {
        --s.realNameVerifiedStartCount;
        if (s.realNameVerifiedStartCount == 0) {
            s.realNameChecked = true;
            // The order matters: each check asks the host for its own dialog when it returns true,
            // and the chain then stops. The verification prompt is therefore requested only for an
            // unverified player whom neither limit has stopped.
            if (!s.userVerifiedChecked && Configuration::instance().RealNameEnable &&
                !CheckRealName() && !CheckAddiction() && userVerified == UserVerifiedStat::UnAuth)
                RealNameVerified();
        }
        return;
    }

    float clock = timing ? timing->CurrTime() : 0.0f;
    // The clock is cut to whole seconds, so any value from 30 up to but not including 31 passes,
    // on each frame of that second. The dialog test below keeps further requests back while one is
    // open.
    if (static_cast<int64_t>(clock) % 30 != 0) return;
    if (!s.realNameChecked || !Configuration::instance().AntiEnable) return;
    if (AdBridge::instance().IsOpenedDailogFront()) return;
    if (CheckRealName() || CheckAddiction()) return;
    LeftTimeNotices();
}

// Shows at most one notice per call, the most urgent one due, and marks the longer ones as done so
// they cannot follow it. With a limit of 60 and 56 minutes counted, 4 are left: the 5-minute
// notice appears and the 30-minute one is marked too. Exactly 30 minutes left is still too early
// for the first notice.
void AntiAddictionMonitor::LeftTimeNotices() {
    if (prefs().getInt(USER_VERIFIED_STAT_SAVE, 2) !=
        static_cast<int32_t>(UserVerifiedStat::UnderageAuth))
        return;
    const Configuration& c = Configuration::instance();
    int32_t limit = isWeekend(localNow()) ? c.AuthAntiTimeWeekend : c.AuthAntiTime;
    int32_t left = limit - CountedMinutes();
    Shared& s = shared();
    AdBridge& bridge = AdBridge::instance();
    if (left <= 1 && !s.leftTime_1Min_Checked) {
        s.leftTime_1Min_Checked = s.leftTime_5Min_Checked = s.leftTime_30Min_Checked = true;
        bridge.ShowLeftTimeDialog(1);
    } else if (left <= 5 && !s.leftTime_5Min_Checked) {
        s.leftTime_5Min_Checked = s.leftTime_30Min_Checked = true;
        bridge.ShowLeftTimeDialog(5);
    } else if (left < 30 && !s.leftTime_30Min_Checked) {
        s.leftTime_30Min_Checked = true;
        bridge.ShowLeftTimeDialog(30);
    }
    eng::Log::info("--play left time " + std::to_string(left));
}

bool AntiAddictionMonitor::CheckRealName() {
    const Configuration& c = Configuration::instance();
    if (!c.RealNameEnable) return false;
    if (userVerified == UserVerifiedStat::UnAuth && CountedMinutes() >= c.UnauthAntiTime) {
        AdBridge::instance().DemoTimeOut();
        return true;
    }
    return false;
}

// Hours are tested before minutes, so a minor outside the permitted hours gets that reason even
// with minutes left. The argument to the host names the limit: 2 for hours, 1 for weekend minutes,
// 0 for weekday minutes.
bool AntiAddictionMonitor::CheckAddiction() {
    const Configuration& c = Configuration::instance();
    if (!c.AntiEnable || userVerified != UserVerifiedStat::UnderageAuth) return false;
    eng::LocalDateTime t = localNow();
    AdBridge& bridge = AdBridge::instance();
    // Play is permitted from T1 up to but not including T2. With 8 and 22, the hours 8 to 21 pass,
    // while 7 and 22 are stopped.
    if (t.hour >= c.AntiPeriodT2 || t.hour < c.AntiPeriodT1) {
        bridge.UnderageTimeOut(2);
        return true;
    }
    int32_t minutes = CountedMinutes();
    if (isWeekend(t)) {
        if (minutes >= c.AuthAntiTimeWeekend) {
            bridge.UnderageTimeOut(1);
            return true;
        }
    } else if (minutes >= c.AuthAntiTime) {
        bridge.UnderageTimeOut(0);
        return true;
    }
    return false;
}

void AntiAddictionMonitor::SaveTime() {
    if (!timing) return;
    float clock = timing->CurrTime();
    // Writes only when the clock is more than a minute ahead of the store, which keeps writes to
    // about one a minute and never lowers the count. With 5 minutes stored, 360 seconds writes
    // nothing and 361 stores 6.
    if (clock > static_cast<float>(CountedMinutes()) * 60.0f + 60.0f)
        prefs().setInt(ANTI_COUNT_TIME_SAVE, static_cast<int32_t>(std::floor(clock / 60.0f)));
}

// The store and the clock must be cleared together. If the clock kept 3000 seconds, the next save
// would put 50 minutes back.
void AntiAddictionMonitor::ResetSaveTime() {
    prefs().setInt(ANTI_COUNT_TIME_SAVE, 0);
    if (!timing) CreateClock(0);
    timing->CurrTime(0);
    timing->BeginTiming();
}

void AntiAddictionMonitor::SetUserVerified(UserVerifiedStat stat) {
    eng::Log::info("--SetUserVerified old " + UserVerifiedStatName(userVerified) + ",new " +
                   UserVerifiedStatName(stat));
    // A repeated report of the same state stops here, so a minor's daily count is not cleared
    // again.
    if (stat == userVerified) return;
    userVerified = stat;
    prefs().setInt(USER_VERIFIED_STAT_SAVE, static_cast<int32_t>(stat));
    if (stat == UserVerifiedStat::UnderageAuth) {
        eng::Log::info("--UserVerifiedStat.UnderageAuth reset count time");
        ResetSaveTime();
    }
}

void AntiAddictionMonitor::RealNameVerified() {
    eng::Log::info("--start real name verified");
    eng::HostBridge::current().call("startVerified");
}

}  // namespace VornikLib
