#include "app/EnterMainScene.h"

#include "engine/io/StreamingAssets.h"

void EnterMainScene::awake() {
    operation = eng::Engine::get().loadSceneAsync(1);
    // The main scene's content loader reads the bundles at once.
    if (operation && !eng::StreamingAssets::ready()) operation->allowSceneActivation = false;
}

void EnterMainScene::update() {
    if (operation && !operation->allowSceneActivation && eng::StreamingAssets::ready())
        operation->allowSceneActivation = true;
}
