/*
 * Keeps created screens in panelDict and the ones being shown in panelStack. PushPanel pauses the
 * top screen, takes the new one from the cache or instantiates its template, stacks it and enters
 * it; PopPanel exits the top and resumes the one below. The selecting and forwarding methods go
 * through GetPanel, so they may create a screen without stacking it. Screens are held by handle,
 * and an empty handle is treated as a screen that no longer exists.
 */
#include "screens/UIManager.h"

#include <set>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "screens/GameOverPanel.h"
#include "screens/LevelsPanel.h"
#include "screens/ModelSelectPanel.h"
#include "screens/RotateModePanel.h"
#include "screens/UIPanelTable.h"

UIManager::UIManager() { ParseUIPanelTypeJson(); }

UIManager& UIManager::Instance() { return eng::ProcessInstance<UIManager>::get(); }

bool UIManager::Exists() { return eng::ProcessInstance<UIManager>::exists(); }

void UIManager::ParseUIPanelTypeJson() {
    panelPathDict.clear();
    auto text = eng::Resources::loadText("UIPanelType");
    if (!text) {
        eng::Log::error("Screen table \"UIPanelType\" not found; no screen can be shown");
        return;
    }
    auto table = ReadUIPanelTable(*text);
    // ReadUIPanelTable has already logged the reason. The path table stays empty and usable_ stays
    // false.
    if (!table) return;
    panelPathDict = std::move(*table);
    usable_ = true;
}

eng::Transform* UIManager::CanvasTransform() {
    // Looked up on first use, not in the constructor, and again whenever the handle is empty.
    if (!canvasTransform) {
        if (auto* o = eng::Engine::get().find("UIPanels")) canvasTransform = o->handle();
    }
    return canvasTransform ? &canvasTransform->transform() : nullptr;
}

// Never creates a screen. The result is null both for a type not yet created and for one whose
// handle has gone empty.
BasePanel* UIManager::TryGetPanel(UIPanelType panelType) const {
    auto it = panelDict.find(panelType);
    return it == panelDict.end() ? nullptr : it->second.get();
}

BasePanel* UIManager::GetPanel(UIPanelType panelType) {
    if (BasePanel* p = TryGetPanel(panelType)) return p;
    auto path = panelPathDict.find(panelType);
    if (path == panelPathDict.end()) {
        eng::Log::error("Screen " + UIPanelTypeName(panelType) +
                        " is not in the screen table; nothing is shown");
        return nullptr;
    }
    eng::Transform* canvas = CanvasTransform();
    eng::GameObject* obj = eng::Engine::get().instantiate(path->second);
    if (!obj) return nullptr;
    // Without a "UIPanels" object the screen is still created and returned, just not given a
    // parent here.
    if (canvas) obj->transform().setParent(canvas, false);
    auto* panel = obj->getComponent<BasePanel>();
    if (!panel) {
        eng::Log::error("Template \"" + path->second + "\" has no screen component");
        // The instance is of no use without its component, so it is removed instead of being left
        // in the scene.
        eng::Engine::get().destroy(*obj);
        return nullptr;
    }
    // Also replaces an empty handle, so a screen that was destroyed is built anew at the next
    // request.
    panelDict[panelType] = panel->handle<BasePanel>();
    return panel;
}

BasePanel* UIManager::GetTopPanel() const {
    // Empty handles are passed over, so the top is the highest screen that still exists.
    for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
        if (BasePanel* p = it->get()) return p;
    return nullptr;
}

void UIManager::PushPanel(UIPanelType panelType) {
    BasePanel* top = GetTopPanel();
    // Checked before anything is paused, so a type that cannot be shown leaves the current screen
    // running.
    if (!panelPathDict.count(panelType) && !TryGetPanel(panelType)) {
        eng::Log::error("Screen " + UIPanelTypeName(panelType) +
                        " is not in the screen table; nothing is pushed");
        return;
    }
    // Pushing the type that is already on top neither pauses it nor adds a second entry; it only
    // runs OnEnter again.
    if (top && top->GetUIPanelType() != panelType) top->OnPause();
    BasePanel* panel = GetPanel(panelType);
    if (!panel) return;
    if (!ExistPanel(panelType)) panelStack.push_back(panel->handle<BasePanel>());
    panel->OnEnter();
}

void UIManager::PopPanel() {
    // Removing empty handles first guarantees that back() below refers to a live screen.
    std::erase_if(panelStack, [](const eng::Handle<BasePanel>& h) { return h.empty(); });
    if (panelStack.empty()) return;
    BasePanel* top = panelStack.back().get();
    // Taken off the stack before OnExit, so code run by the exit already sees the stack without
    // this screen.
    panelStack.pop_back();
    top->OnExit();
    if (BasePanel* next = GetTopPanel()) next->OnResume();
}

// There is one slot: a second request before the next Update replaces the first, and None cancels
// it.
void UIManager::PushPanelSync(UIPanelType panelType) { panelTypeToPush = panelType; }

void UIManager::Update() {
    if (panelTypeToPush == UIPanelType::None) return;
    UIPanelType type = panelTypeToPush;
    // Cleared before the push, so a request made from within the new screen's OnEnter is kept for
    // the next Update.
    panelTypeToPush = UIPanelType::None;
    PushPanel(type);
}

void UIManager::PreLoadUI(UIPanelType panelType) {
    if (BasePanel* top = GetTopPanel()) top->OnPause();
    BasePanel* panel = GetPanel(panelType);
    if (!panel) return;
    // The push and pop cancel out. What remains is the cached screen, put into its exited state by
    // OnExit without an OnEnter from here, so that a later PushPanel need not instantiate it.
    panelStack.push_back(panel->handle<BasePanel>());
    panelStack.pop_back();
    panel->OnExit();
}

// Stacks a screen that exists already, without entering it, pausing the one below or recording it
// in panelDict.
void UIManager::AddPanel(BasePanel& panel) { panelStack.push_back(panel.handle<BasePanel>()); }

bool UIManager::ExistPanel(UIPanelType type) const {
    for (auto& h : panelStack)
        if (BasePanel* p = h.get(); p && p->GetUIPanelType() == type) return true;
    return false;
}

// Blocks input on a screen without hiding or pausing it, until ActivePanel sets the flag again.
// Neither method creates a screen.
void UIManager::FrozenPanel(UIPanelType panelType) {
    BasePanel* p = TryGetPanel(panelType);
    if (!p) {
        eng::Log::error("FrozenPanel: screen " + UIPanelTypeName(panelType) + " was never created");
        return;
    }
    p->canvasGroup().interactable = false;
}

void UIManager::ActivePanel(UIPanelType panelType) {
    BasePanel* p = TryGetPanel(panelType);
    if (!p) {
        eng::Log::error("ActivePanel: screen " + UIPanelTypeName(panelType) + " was never created");
        return;
    }
    p->canvasGroup().interactable = true;
}

void UIManager::Test() {
    auto it = panelPathDict.find(UIPanelType::Setting);
    eng::Log::info(it == panelPathDict.end() ? std::string("Setting: no path") : it->second);
}

std::vector<UIPanelType> UIManager::StackTypes() const {
    std::vector<UIPanelType> out;
    // Empty handles are left out, so the result may be shorter than panelStack.
    for (auto& h : panelStack)
        if (BasePanel* p = h.get()) out.push_back(p->GetUIPanelType());
    return out;
}

UIPanelType UIManager::TopPanelType() const {
    BasePanel* top = GetTopPanel();
    return top ? top->GetUIPanelType() : UIPanelType::None;
}

// Calls the method by name, creating the screen first if needed; a type without a usable template
// is skipped.
void UIManager::forward(UIPanelType type, const std::string& method, const eng::MessageArg& arg) {
    if (BasePanel* p = GetPanel(type)) p->callMethod(method, arg);
}

void UIManager::ReSetTangramPos() { forward(UIPanelType::Game, "OnRefreshClick"); }
void UIManager::ReSetGameScene() { forward(UIPanelType::Game, "ReSetGameScene"); }
void UIManager::SetOutlineDraw(OutlineDraw draw) {
    forward(UIPanelType::Game, "SetOutlineDraw", static_cast<int>(draw));
}
void UIManager::WalkerOevr() { forward(UIPanelType::Game, "WalkerOver"); }
void UIManager::AdjustShadowLine() { forward(UIPanelType::Game, "AdjustShadowLine"); }
void UIManager::ResetLevelScrollRect() {
    if (auto* p = dynamic_cast<LevelsPanel*>(GetPanel(UIPanelType::Levels))) p->ResetScrollRect();
}

void UIManager::SelectMode(ModeType mode) {
    GameFacade* root = facade();
    // SwitchMode takes a step, not a target: going from mode value 1 to 3 passes 2. Without a
    // facade the step is counted from 0.
    int current = root ? static_cast<int>(root->mode) : 0;
    if (auto* p = dynamic_cast<ModelSelectPanel*>(GetPanel(UIPanelType::ModeSelect)))
        p->SwitchMode(static_cast<int>(mode) - current);
}

void UIManager::SelectLevel(int level) {
    // The facade's mode must be set before this call, since it decides which screen gets the
    // level. Without a facade the classic screen is used.
    if (GameFacade* root = facade(); root && root->mode == ModeType::Rotate) {
        if (auto* p = dynamic_cast<RotateModePanel*>(GetPanel(UIPanelType::RotateMode)))
            p->SelectLevel(level);
    } else if (auto* p = dynamic_cast<ModelSelectPanel*>(GetPanel(UIPanelType::ModeSelect))) {
        p->SelectLevel(level);
    }
}

void UIManager::SelectLv(int lv) {
    if (auto* p = dynamic_cast<LevelsPanel*>(GetPanel(UIPanelType::Levels))) p->SelectLevel(lv);
}

void UIManager::NextClick() {
    // The level complete screen is switched to first, and then its own next button handler is run,
    // so that moving on follows the same path as a press by the player.
    if (GameFacade* root = facade()) root->SwitchPanel(UIPanelType::GameOver);
    if (auto* over = dynamic_cast<GameOverPanel*>(GetPanel(UIPanelType::GameOver)))
        over->OnNextClick();
}
