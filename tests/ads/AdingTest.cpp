/*
 * Drives the Ading lock on a headless loop at 60 frames a second, where the release half a second
 * after Unlock falls near frame 30. The cases show that the wait runs on real time, outlasts a
 * scene change and is not cancelled by a second Lock.
 */
#include "AdsFixture.h"
#include "ads/Ading.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads_test {
namespace {

using VornikLib::Ading;

class AdingTest : public AdsFixture {};

TEST_F(AdingTest, LockIsImmediateAndReleaseWaitsHalfASecondOfRealTime) {
    Ading& lock = Ading::instance();
    eng::LogCapture log;
    lock.Lock();
    EXPECT_TRUE(lock.ading);
    lock.Unlock();
    eng::Time::setTimeScale(0);  // a paused game does not hold the lock longer
    loop->frames(29);
    EXPECT_TRUE(lock.ading);
    loop->frames(2);
    EXPECT_FALSE(lock.ading);
    EXPECT_TRUE(log.contains("--ading lock..."));
    EXPECT_TRUE(log.contains("--ading try unlock..."));
    EXPECT_TRUE(log.contains("--ading unlock..."));
}

TEST_F(AdingTest, LockingAgainDoesNotCancelAPendingRelease) {
    Ading& lock = Ading::instance();
    lock.Lock();
    lock.Unlock();
    loop->frames(12);  // 0.2 s
    lock.Lock();
    // 12 + 20 = 32 frames since Unlock, about 0.53 s, so the first release has fired although Lock
    // ran in between.
    loop->frames(20);
    EXPECT_FALSE(lock.ading);
}

TEST_F(AdingTest, ReleaseSurvivesASceneChange) {
    engine().registerScene({"other", 3, [] {}});
    Ading::instance().Lock();
    Ading::instance().Unlock();
    engine().loadScene("other");
    loop->frames(40);
    EXPECT_FALSE(Ading::instance().ading);
}

}  // namespace
}  // namespace ads_test
