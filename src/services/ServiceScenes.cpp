#include "services/ServiceScenes.h"

#include "ads/AdRequestTimer.h"
#include "ads/AdSceneContent.h"
#include "ads/ApplicationMonitor.h"
#include "ads/InterTiming.h"
#include "ads/ShowSplashAd.h"
#include "ads/VideoAD.h"
#include "config/AntiAddictionMonitor.h"
#include "config/BuildDate.h"
#include "config/Policy.h"
#include "config/ResetAD.h"
#include "config/TarnAdRequest.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Common.h"
#include "services/Leaderboard.h"
#include "services/Rate.h"
#include "services/Share.h"
#include "services/SocialShare.h"
#include "services/Statistics.h"
#include "widgets/AdaptScreen.h"
#include "widgets/PoptipMove.h"
#include "widgets/TipPopup.h"

namespace VornikLib {

namespace {

// The floating tip on a canvas: its text, hidden until shown, and the TipPopup that shows it.
void AddFloatingTip(eng::GameObject& canvas) {
    eng::GameObject& tipText = eng::Engine::get().createObject("TipText", &canvas.transform());
    // Hidden first: the tip's animation runs each time it is shown.
    tipText.setActive(false);
    eng::ui::RectTransform::of(tipText).place({0.5f, 0.5f}, {0, 0}, {700, 80});
    auto& label = tipText.addComponent<eng::ui::Text>();
    label.fontSize = 36;
    label.alignment = eng::ui::TextAnchor::MiddleCenter;
    label.color = {0xDE / 255.0f, 0x75 / 255.0f, 0x01 / 255.0f, 1};
    tipText.addComponent<PoptipMove>().rise = PoptipMove::kCanvasRise;
    canvas.addComponent<TipPopup>().popUp = tipText.handle();
}

void BuildLaunchScene() {
    eng::Engine& e = eng::Engine::get();
    // One object for the process: the monitor's single-instance rule keeps it across scenes,
    // so the configuration request started here outlives the splash and consent scenes.
    eng::GameObject& services = e.createObject("VornikLib");
    services.addComponent<ApplicationMonitor>();
    VideoAD& video = services.addComponent<VideoAD>();
    AdSceneContent::BuildVideoLoading(video);
    services.addComponent<AntiAddictionMonitor>();
    services.addComponent<AdRequestTimer>();
    services.addComponent<InterTiming>();
    services.addComponent<Statistics>();
    services.addComponent<Leaderboard>();
    services.addComponent<BuildDate>();
    services.addComponent<ResetAD>();
    services.addComponent<TarnAdRequest>();
    services.addComponent<SocialShare>();
    services.addComponent<GPShare>();
    services.addComponent<Rate>();
    services.addComponent<TarnConfigRequest>();

    // The service library's own interface, over the game's screens.
    eng::GameObject& ui = e.createObject("VornikUI");
    e.dontDestroyOnLoad(ui);
    ui.addComponent<eng::ui::Canvas>().sortingOrder = 100;
    auto& scaler = ui.addComponent<eng::ui::CanvasScaler>();
    ui.addComponent<AdaptScreen>().canvasScaler = scaler.handle<eng::ui::CanvasScaler>();

    AddFloatingTip(ui);
    AdSceneContent::BuildAdBreakNotice(ui.transform());
    AdSceneContent::BuildLogShowText(ui.transform());
}

// The game's calm background picture behind the splash and consent scenes (with the logo in
// the player's language on the splash), so the launch never shows an empty black screen.
void BuildBackdrop(bool withLogo) {
    eng::Engine& e = eng::Engine::get();
    eng::GameObject& root = e.createObject("Backdrop");
    root.addComponent<eng::ui::Canvas>().sortingOrder = -100;
    auto& scaler = root.addComponent<eng::ui::CanvasScaler>();
    root.addComponent<AdaptScreen>().canvasScaler = scaler.handle<eng::ui::CanvasScaler>();

    eng::GameObject& picture = e.createObject("Picture", &root.transform());
    eng::ui::RectTransform::of(picture).stretchToParent();
    auto& bg = picture.addComponent<eng::ui::Image>();
    bg.sprite = "Sprites/BG/bg";
    bg.raycastTarget = false;
    if (!withLogo) return;
    eng::GameObject& logo = e.createObject("Logo", &root.transform());
    eng::ui::RectTransform::of(logo).place({0.5f, 0.5f}, {0, 120}, {600, 220});
    auto& image = logo.addComponent<eng::ui::Image>();
    image.sprite = Common::instance().isChineseLanguge() ? "logo_zh" : "logo_en";
    image.preserveAspect = true;
    image.raycastTarget = false;
}

void BuildSplashScene() {
    BuildBackdrop(true);
    eng::Engine::get().createObject("Splash").addComponent<ShowSplashAd>();
}

void BuildPolicyScene() {
    eng::Engine& e = eng::Engine::get();
    BuildBackdrop(false);
    e.createObject("Policy").addComponent<Policy>();
    // The host's consent dialog is pressed through the interface.
    e.createObject("EventSystem").addComponent<eng::ui::EventSystem>();
}

}  // namespace

void EnsureFloatingTip() {
    eng::Engine& e = eng::Engine::get();
    if (e.findObjectOfType<TipPopup>()) return;
    eng::GameObject& canvas = e.createObject("VornikTip");
    e.dontDestroyOnLoad(canvas);
    canvas.addComponent<eng::ui::Canvas>().sortingOrder = 100;
    auto& scaler = canvas.addComponent<eng::ui::CanvasScaler>();
    canvas.addComponent<AdaptScreen>().canvasScaler = scaler.handle<eng::ui::CanvasScaler>();
    AddFloatingTip(canvas);
}

void RegisterServiceScenes(eng::Engine& engine) {
    engine.registerScene({kLaunchScene, kLaunchSceneIndex, BuildLaunchScene});
    engine.registerScene({"splash", kSplashSceneIndex, BuildSplashScene});
    engine.registerScene({"policy", kPolicySceneIndex, BuildPolicyScene});
}

}  // namespace VornikLib
