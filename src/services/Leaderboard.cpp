/*
 * Forwards scores and the leaderboard view to the host, while sign-in and achievements only write
 * a log line. The reporting methods are static and use no component state, so they work without an
 * instance.
 */
#include "services/Leaderboard.h"

#include "config/Configuration.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

namespace {
eng::Handle<Leaderboard>& current() { return eng::processHandle<Leaderboard>(); }
struct AuthFlag {
    bool value = false;
};
}  // namespace

Leaderboard* Leaderboard::instance() { return current().get(); }

bool& Leaderboard::autherticated() { return eng::ProcessInstance<AuthFlag>::get().value; }

void Leaderboard::awake() {
    // The handle follows the component that woke last.
    current() = handle<Leaderboard>();
    // Nothing in the sign-in call sets the flag or runs the callback, so while it stays false each
    // awake asks again.
    if (!autherticated()) AuthenticateToGameCenter([](bool) {});
}

void Leaderboard::ReportScore(int64_t score, const std::string& leaderboardID) {
    eng::Log::info("--report score");
    eng::HostBridge::current().call("submitScore", {leaderboardID, score});
}

void Leaderboard::ReportPassedTotal(int64_t total) {
    // Needs at least one entry in LEADERBOARD_ID.
    ReportScore(total, Configuration::instance().LEADERBOARD_ID[0]);
}

void Leaderboard::ShowLeaderboard() {
    eng::Log::info("--show leaderboard");
    eng::HostBridge::current().call("showLeaderBoard");
}

void Leaderboard::ShowAchievement() {
    // The platform has no achievements view of its own here.
    eng::Log::info("--show achievement");
}

void Leaderboard::AuthenticateToGameCenter(const AuthenticateCallBack&) {
    eng::Log::info("--AuthenticateToGameCenter");
}

}  // namespace VornikLib
