/*
 * Runs the launch scenes twice over one prefs file and checks when the player is asked for
 * consent. In the first run the policy scene holds everything back until the host reports
 * agreement. The second run starts from the saved PolicyDone value and goes from splash straight
 * to boot.
 */
#include <gtest/gtest.h>

#include "config/Policy.h"
#include "config/ServiceFixture.h"
#include "services/ServiceScenes.h"

namespace {

// The road from launch to the boot scene, with a stand-in boot scene.
class ConsentFlowTest : public testing_support::ServiceFixture {
protected:
    void launch() {
        VornikLib::RegisterServiceScenes(engine());
        engine().registerScene({"boot", 0, [] { eng::Engine::get().createObject("Booted"); }});
        engine().loadSceneNow(VornikLib::kLaunchScene);
    }
    // A new process on the same persistent folder.
    void relaunch() {
        // Copied out before the reset, because the store must be reopened on the same file for the
        // saved consent to carry over.
        std::string prefsFile = prefs().path();
        loop.reset();
        eng::Instances::resetAll();
        eng::PrefStore::instance().open(prefsFile);
        // A new host counts from zero, so the counts checked after a relaunch belong to the second
        // run alone.
        host = std::make_shared<eng::RecordingHost>();
        host->setResult("isSDKEnable", true);
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
        launch();
    }
    const std::string& scene() { return engine().activeSceneName(); }
};

TEST_F(ConsentFlowTest, OnlyTheFirstLaunchAsksForConsentAndWaitsForIt) {
    launch();
    loop->frame();
    EXPECT_EQ(scene(), "splash");
    loop->seconds(2.1f);
    EXPECT_EQ(scene(), "policy");
    EXPECT_EQ(host->count("ShowPolicy"), 1);
    EXPECT_EQ(host->count("initChannelSDK"), 0);
    EXPECT_EQ(host->count("showSplashAd"), 0);
    // Ten more seconds without an answer show that no timeout moves past the policy scene.
    loop->seconds(10);
    EXPECT_EQ(scene(), "policy");
    EXPECT_FALSE(VornikLib::Policy::Accepted());

    host->fire("onPolicyAgree");
    loop->frames(2);
    EXPECT_EQ(scene(), "boot");
    EXPECT_EQ(prefs().getInt("PolicyDone"), 1);
    EXPECT_EQ(host->count("initChannelSDK"), 1);
    // The services object came along.
    EXPECT_NE(engine().find("VornikLib"), nullptr);

    relaunch();
    loop->frame();
    EXPECT_EQ(scene(), "splash");
    loop->seconds(2.1f);
    loop->frame();
    EXPECT_EQ(scene(), "boot");
    EXPECT_EQ(host->count("ShowPolicy"), 0);
    EXPECT_EQ(host->count("initChannelSDK"), 1);
    EXPECT_EQ(host->count("initAdsPositions"), 1);
}

}  // namespace
