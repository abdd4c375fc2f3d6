#include "app/GameScenes.h"

#include "app/EnterMainScene.h"
#include "app/GameFacade.h"
#include "content/BGCamera.h"
#include "content/ImgLoador.h"
#include "engine/core/Engine.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "outline/OutlineTemplates.h"
#include "puzzle/PlayAreaLayout.h"
#include "screens/PlaceholderPanel.h"
#include "screens/UIManager.h"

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
    e.createObject("UIPanels");
    eng::GameObject& panel = e.createObject("TangramPanel");
    panel.tag = "TangramPanel";
    panel.transform().localPosition = PlayAreaLayout::kTrayAnchor;
    e.createObject("GameFacade").addComponent<GameFacade>();
    e.createObject("Managers").addComponent<ImgLoador>();
}

const struct {
    UIPanelType type;
    const char* path;
} kPanelTemplates[] = {
    {UIPanelType::GameStart, "UIPanel/StartPanel"},
    {UIPanelType::Setting, "UIPanel/SettingPanel"},
    {UIPanelType::Pause, "UIPanel/PausePanel"},
    {UIPanelType::Game, "UIPanel/GamePanel"},
    {UIPanelType::GameOver, "UIPanel/GameOverPanel"},
    {UIPanelType::ModeSelect, "UIPanel/ModelSelectPanel"},
    {UIPanelType::Jiesuo, "UIPanel/DeblockPanel"},
    {UIPanelType::Comment, "UIPanel/CommetPanel"},
    {UIPanelType::MovieFree, "UIPanel/MovieFreePanel"},
    {UIPanelType::HintConfirm, "UIPanel/HintConfirmPanel"},
    {UIPanelType::SkipOffer, "UIPanel/SkipOfferPanel"},
    {UIPanelType::SkipConfirm, "UIPanel/SkipConfirmPanel"},
    {UIPanelType::Levels, "UIPanel/LevelsPanel"},
    {UIPanelType::RotateMode, "UIPanel/RotateModePanel"},
};

}  // namespace

void RegisterPanelTemplates(eng::Engine& engine) {
    for (auto& t : kPanelTemplates) {
        if (engine.hasTemplate(t.path)) continue;
        UIPanelType type = t.type;
        engine.registerTemplate(t.path, [type](eng::GameObject& root) {
            root.addComponent<eng::CanvasGroup>();
            root.addComponent<PlaceholderPanel>(type);
        });
    }
}

void RegisterGameScenes(eng::Engine& engine) {
    RegisterPanelTemplates(engine);
    OutlineTemplates::Register(engine);
    engine.registerScene({"boot", 0, BuildBootScene});
    engine.registerScene({"main", 1, BuildMainScene});
}
