// The host's splash and consent callbacks load the boot scene again, which builds a new main
// scene with a new application root. The process-wide managers must then work with the new
// root, never the one that went with the old scene.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AndroidPluginCallback.h"
#include "app/GameFacade.h"
#include "engine/host/HostBridge.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"
#include "support/Sim.h"

using testing_support::Sim;

namespace {

class SceneReloadTest : public ::testing::TestWithParam<const char*> {
protected:
    // Fires the host report and waits for the main scene to be built again.
    GameFacade* Reload() {
        const int loads = sim.engine().sceneLoadCount();
        host->fire(GetParam());
        bool rebuilt = sim.runUntil(
            [&] {
                return sim.engine().sceneLoadCount() >= loads + 2 &&
                       sim.engine().activeSceneIndex() == 1 && sim.facade();
            },
            60);
        return rebuilt ? sim.facade() : nullptr;
    }

    Sim sim;
    std::shared_ptr<eng::RecordingHost> host = [] {
        auto h = std::make_shared<eng::RecordingHost>();
        eng::HostBridge::setCurrent(h);
        VornikLib::AndroidPluginCallback::instance().Register(*h);
        return h;
    }();
};

TEST_P(SceneReloadTest, ManagersWorkWithTheNewRoot) {
    GameFacade* first = sim.facade();
    ASSERT_NE(first, nullptr);
    // The old root is kept in memory, so whatever still reads it gets its values (a freed
    // root would only show under the address sanitizer).
    std::shared_ptr<eng::Component> keep = first->shared_from_this();
    first->mode = ModeType::Master;
    first->isChineseLanguge = 1;

    GameFacade* second = Reload();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(second->isChineseLanguge, 0);
    EXPECT_EQ(SysLanManager::Instance().next, "Next");  // the new root is English

    // Paging is relative to the root's mode: Easy to Medium is one page.
    second->mode = ModeType::Easy;
    sim.ui().SelectMode(ModeType::Medium);
    EXPECT_EQ(second->mode, ModeType::Medium);

    // A classic pack chosen while the old root was in the rotate mode.
    first->mode = ModeType::Rotate;
    sim.ui().SelectLevel(1);
    EXPECT_EQ(PlayerFabsDefine::GetRecentModeMode(), ModeType::Medium);
}

INSTANTIATE_TEST_SUITE_P(HostCallbacks, SceneReloadTest,
                         ::testing::Values("onSplashAdComplete", "onPolicyAgree"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
