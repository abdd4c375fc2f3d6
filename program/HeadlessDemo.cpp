/*
 * Boots the game without a window, lets it move from scene 0 to scene 1, and prints the folders,
 * the starting grants, the managers and the progress it finds there. One more stretch of running
 * follows before the frame count is printed, and the process-wide instances are dropped last. The
 * result is an exit code: 0, or 1 when the main scene leaves no application root.
 */
#include "program/HeadlessDemo.h"

#include <cstdio>

#include "app/GameFacade.h"
#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"

int RunHeadlessDemo() {
    eng::PrefStore& prefs = eng::PrefStore::instance();
    // Asked before any scene runs, so the answer is about the store as this launch found it.
    bool firstLaunch = !prefs.hasKey(PlayerFabsDefine::Launched);
    std::printf("Tangram headless demo\n");
    std::printf("  data folder:       %s\n", eng::Folders::dataPath().c_str());
    std::printf("  persistent folder: %s\n", eng::Folders::persistentDataPath().c_str());
    std::printf("  preferences:       %s\n",
                prefs.path().empty() ? "(memory only)" : prefs.path().c_str());

    eng::HeadlessLoop loop;
    RegisterGameScenes(loop.engine());
    loop.engine().loadSceneNow(0);
    // No outcome of the wait is looked at; a main scene that did not start shows up as the null
    // root below.
    loop.runUntil([&] { return loop.engine().activeSceneIndex() == 1; }, 30);
    loop.frames(2);
    GameFacade* root = GameFacade::Instance();
    if (!root) {
        std::printf("The main scene did not start: no application root\n");
        return 1;
    }
    std::printf("  scenes: boot (0) -> %s (%d)\n", loop.engine().activeSceneName().c_str(),
                loop.engine().activeSceneIndex());
    std::printf("  %s launch\n", firstLaunch ? "first" : "later");
    if (firstLaunch)
        std::printf(
            "  granted: %d hints, %d skips, puzzle 1 of pack 1 of each classic mode, sound on\n",
            root->promptNum(), root->skipNum());
    std::printf("  managers: audio, language, game, screens (%zu screen types in the table)\n",
                UIManager::Instance().PanelPaths().size());
    std::printf("  language: %s\n", root->isChineseLanguge ? "Chinese" : "English");
    std::printf("  progress: %d classic and %d rotate puzzles passed, %d hints, %d skips\n",
                PlayerFabsDefine::GetClassicPassedvNum(), PlayerFabsDefine::GetRotatePassedLvNum(),
                root->promptNum(), root->skipNum());
    loop.seconds(1.0f);
    std::printf("  ran %ld frames at a target of %d fps\n", loop.engine().time().frameCount,
                loop.engine().time().targetFrameRate);
    eng::Instances::resetAll();
    return 0;
}
