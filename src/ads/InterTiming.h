#pragma once
// Interstitial pacing: an interstitial is shown at an offered moment only when at least
// InterShowPeriod seconds (counted in fixed frame steps) have passed since the last interstitial
// or rewarded video and the host has one loaded. Before the advert a one-second ad-break notice
// is shown when the scene has one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "widgets/Timing.h"

namespace VornikLib {

class InterTiming : public eng::Component {
public:
    using AdBreakCallback = std::function<void()>;

    static inline const std::string COUNT_TIME = "countTime";
    static constexpr int HALF_TARGET_FRAME = 30;
    static constexpr float AD_BREAK_TIME = 1;  // seconds of notice before the advert
    static constexpr float SAVE_STEP = 20;     // the saved clock lags at most this much

    static InterTiming* Instance();

    void awake() override;
    void start() override;
    void update() override;

    // The decision and the staging; true when an interstitial is being shown.
    static bool InterShowTiming(const std::string& position);
    // The same decision half a second later.
    void InterDelayShowTiming(const std::string& position);
    static void InterShow();
    static void AdBreakHidden();
    static void OnInterClosed() { AdBreakHidden(); }
    static void SetAdBreakBefore(AdBreakCallback handler);
    static void SetAdBreakAfter(AdBreakCallback handler);
    // Continues the pacing clock from the value saved by an earlier run.
    static void AddTimeStore();
    // Restarts the pacing period.
    static void ResetSaveTime();
    static float GetCurrTime();
    static bool HasClock();
    static void OnAdStarted(const std::string& network);
    static void OnAdFinished(const std::string& network);
    static bool isAdBreaking();
    static const std::string& timingName();
    // The first object named `name` in the tree of the active object `parentName` (the parent
    // included, inactive objects too, depth first); nullptr when either is missing.
    static eng::GameObject* FindObject(const std::string& parentName, const std::string& name);
    static eng::GameObject* FindObject(eng::GameObject* parent, const std::string& name);

    // The diagnostic status line as it is now.
    static std::string DiagnosticText();

    int frame_count = 0;
    eng::Handle<eng::GameObject> logShowTxt;
    std::string logShowText;  // the last refreshed diagnostic line

    struct State {
        std::unique_ptr<Timing> timing;
        std::string timingName;
        AdBreakCallback beforeCall;
        AdBreakCallback afterCall;
        bool isAdBreaking = false;
        std::string delayedPosition;
    };
    static State& state();

private:
    static Timing& makeClock(float value);
    static void SaveTime();
    void refreshDiagnostics();
};

}  // namespace VornikLib
