#include "app/EnterMainScene.h"

void EnterMainScene::awake() { operation = eng::Engine::get().loadSceneAsync(1); }
