#pragma once
// The leaderboard score through the host: the count of passed levels is posted on a level
// passed for the first time.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

enum class GameLeaderBoard : int32_t { LEVEL_SCORE = 0, LEADERBOARD_NUM = 1 };

class Leaderboard : public eng::Component {
public:
    using AuthenticateCallBack = std::function<void(bool)>;

    static Leaderboard* instance();
    // Whether the platform's player has signed in (never on this platform).
    static bool& autherticated();
    void awake() override;

    static void ReportScore(int64_t score, const std::string& leaderboardID);
    // The passed total to the first leaderboard.
    static void ReportPassedTotal(int64_t total);
    static void ShowLeaderboard();
    static void ShowAchievement();
    static void AuthenticateToGameCenter(const AuthenticateCallBack& callback);
    static void SocialAuthenticateCheckLeaderboard(bool) {}
    static void AndroidShowToast(const std::string&) {}
};

}  // namespace VornikLib
