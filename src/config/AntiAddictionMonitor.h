#pragma once
// Counts play time, remembers the player's verification state and asks the host for the
// store's dialogs: the identity verification prompt, the end of the unverified trial, a
// minor's limits (hours and daily minutes) and the remaining-time notices at 30, 5 and 1
// minutes. The host owns the dialogs and what follows them; this decides when to ask.
// One live instance, surviving scene changes.
#include <cstdint>
#include <memory>
#include <string>

#include "config/UserVerifiedStat.h"
#include "engine/core/Component.h"
#include "widgets/Timing.h"

namespace VornikLib {

class AntiAddictionMonitor : public eng::Component {
public:
    static inline const std::string ANTI_COUNT_TIME_SAVE = "AntiAddictionCountTime";
    static inline const std::string USER_VERIFIED_STAT_SAVE = "UserVerifiedStat";
    static inline const std::string NOW_DAY_SAVE = "AntiDaySave";
    static inline const std::string AUTH_ANTI_TIME_SAVE = "AuthAntiTime";
    static inline const std::string AUTH_ANTI_TIME_WEEKEND_SAVE = "AuthAntiTimeWeekend";
    static inline const std::string UNAUTH_ANTI_TIME_SAVE = "UnauthAntiTime";
    static inline const std::string ANTI_PERIOD_T1_SAVE = "AntiPeriodT1";
    static inline const std::string ANTI_PERIOD_T2_SAVE = "AntiPeriodT2";

    // Process-wide state, also written by the splash and host callback code.
    struct Shared {
        // Frames until the start-up verification check (300 after the splash, 60 after the
        // splash advert or the permission check).
        int32_t realNameVerifiedStartCount = 0;
        bool realNameChecked = false;
        // Set when the host has reported a verification result.
        bool userVerifiedChecked = false;
        bool leftTime_30Min_Checked = false;
        bool leftTime_5Min_Checked = false;
        bool leftTime_1Min_Checked = false;
    };
    static Shared& shared();
    // The live monitor; nullptr when none.
    static AntiAddictionMonitor* instance();

    void awake() override;
    void start() override;
    void update() override;

    void SetUserVerified(UserVerifiedStat stat);
    void RealNameVerified();
    // The unverified trial test; asks the host for "demoTimeOut" when it returns true.
    bool CheckRealName();
    // A minor's hours and daily minutes; asks for "underageTimeOut" when it returns true.
    bool CheckAddiction();
    void SaveTime();
    void ResetSaveTime();

    UserVerifiedStat userVerified = UserVerifiedStat::UnAuth;
    // The play clock, created when the component starts.
    std::unique_ptr<Timing> timing;

    // Stores a verification state when no monitor is alive (a minor's count is cleared too),
    // so the next monitor starts from it.
    static void StoreUserVerified(UserVerifiedStat stat);
    // The counted play in whole minutes.
    static int32_t CountedMinutes();

private:
    void CreateClock(float seconds);
    void LeftTimeNotices();
    bool claimed_ = false;
};

}  // namespace VornikLib
