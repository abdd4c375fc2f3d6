// The game's entry point: wires a platform backend to the game.
#include <cstdio>
#include <cstring>

#include "app/HeadlessDemo.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"

int main(int argc, char** argv) {
    eng::Folders::init(argc, argv);
    eng::DeviceLanguage::init(argc, argv);
    eng::PrefStore::instance().open(eng::Folders::preferenceFilePath());
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    (void)headless;
    return RunHeadlessDemo();
}
