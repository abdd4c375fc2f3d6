/*
 * Builds the boot and main scenes in code and gives the engine a builder for each screen path.
 * Registration stores only paths, indices and function pointers; objects are created inside the
 * builders. The main scene builder also wires its objects together, passing the camera and the
 * canvas scaler to the screen adapter as handles.
 */
#include "app/GameScenes.h"

#include "app/EnterMainScene.h"
#include "app/GameFacade.h"
#include "content/BGCamera.h"
#include "content/ImgLoador.h"
#include "engine/core/Engine.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "outline/OutlineTemplates.h"
#include "puzzle/PlayAreaLayout.h"
#include "screens/PanelBuilders.h"
#include "screens/UIManager.h"
#include "services/ServiceScenes.h"
#include "storage/SaveFailureTip.h"
#include "widgets/AdaptScreen.h"

namespace {

void BuildBootScene() {
    eng::Engine::get().createObject("EnterMainScene").addComponent<EnterMainScene>();
}

void BuildMainScene() {
    eng::Engine& e = eng::Engine::get();
    eng::GameObject& camera = e.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<eng::Camera>().orthographicSize = PlayAreaLayout::kCameraOrthographicSize;
    camera.addComponent<BGCamera>();
    eng::GameObject& ppv = e.createObject("PPV");
    ppv.tag = "PPV";
    // The outline walkers' trails (object layer 12) glow.
    ppv.addComponent<eng::BloomEffect>().glowLayers = 1 << 12;
    // The screens' canvas at the reference size, fitted to the screen by the adapter, which
    // also widens the camera's view on screens taller than the reference.
    eng::GameObject& canvas = eng::ui::createUiObject("UIPanels");
    // The scaler and the camera must both exist before the adapter is set up, because it receives
    // a handle to each.
    auto& scaler = canvas.addComponent<eng::ui::CanvasScaler>();
    canvas.addComponent<eng::ui::Canvas>();
    auto& adapt = canvas.addComponent<VornikLib::AdaptScreen>();
    adapt.orthographicsCamera.push_back(camera.getComponent<eng::Camera>()->handle<eng::Camera>());
    adapt.canvasScaler = scaler.handle<eng::ui::CanvasScaler>();
    e.createObject("EventSystem").addComponent<eng::ui::EventSystem>();
    eng::GameObject& panel = e.createObject("TangramPanel");
    panel.tag = "TangramPanel";
    panel.transform().localPosition = PlayAreaLayout::kTrayAnchor;
    // GameFacade::Instance() finds the root by this object name, so a rename here would leave its
    // callers with nullptr.
    e.createObject("GameFacade").addComponent<GameFacade>();
    e.createObject("Managers").addComponent<ImgLoador>();
    e.createObject("SaveFailureTip").addComponent<SaveFailureTip>();
    // A control that cannot act says why through the tip, on every road into the game.
    VornikLib::EnsureFloatingTip();
}

// Pairs a template path with the function that fills the object it is given. A new screen needs a
// row here, with the path spelled exactly as it is requested.
const struct {
    const char* path;
    void (*build)(eng::GameObject&);
} kPanelTemplates[] = {
    {"UIPanel/StartPanel", BuildStartPanel},
    {"UIPanel/SettingPanel", BuildSettingPanel},
    {"UIPanel/PausePanel", BuildPausePanel},
    {"UIPanel/GamePanel", BuildGamePanel},
    {"UIPanel/GameOverPanel", BuildGameOverPanel},
    {"UIPanel/ModelSelectPanel", BuildModelSelectPanel},
    {"UIPanel/DeblockPanel", BuildDeblockPanel},
    {"UIPanel/CommetPanel", BuildCommetPanel},
    {"UIPanel/MovieFreePanel", BuildMovieFreePanel},
    {"UIPanel/HintConfirmPanel", BuildHintConfirmPanel},
    {"UIPanel/SkipOfferPanel", BuildSkipOfferPanel},
    {"UIPanel/SkipConfirmPanel", BuildSkipConfirmPanel},
    {"UIPanel/LevelsPanel", BuildLevelsPanel},
    {"UIPanel/RotateModePanel", BuildRotateModePanel},
};

}  // namespace

// A path that already has a template is skipped, so the earlier registration wins and a repeated
// call changes nothing.
void RegisterPanelTemplates(eng::Engine& engine) {
    for (auto& t : kPanelTemplates)
        if (!engine.hasTemplate(t.path)) engine.registerTemplate(t.path, t.build);
}

// The templates go in ahead of the scenes, so they are in place before the engine knows of any
// scene to build.
void RegisterGameScenes(eng::Engine& engine) {
    RegisterPanelTemplates(engine);
    OutlineTemplates::Register(engine);
    engine.registerScene({"boot", 0, BuildBootScene});
    engine.registerScene({"main", 1, BuildMainScene});
}
