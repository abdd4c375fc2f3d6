/*
 * Builds the unlock notice in Chinese and English and shows the one for the player's language.
 * awake picks the visible tip once, while RefreshData fills both tips at each entry, so the number
 * follows the player's progress. The two notice builders depend on their arguments alone and touch
 * no panel state.
 */
#include "screens/DeblockPanel.h"

#include "app/GameFacade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {

// The closing tags come in the reverse order of the opening ones, as nested rich text needs.
const std::string kOpen = "<color=#DE7501FF><size=32>";
const std::string kClose = "</size></color>";

void SetText(eng::Handle<eng::GameObject>& o, const std::string& text) {
    if (eng::GameObject* g = o.get())
        if (auto* label = g->getComponent<eng::ui::Text>()) label->text = text;
}

}  // namespace

DeblockPanel::Notice DeblockPanel::RotateNotice(int missing) {
    const std::string n = std::to_string(missing);
    return {"去解锁，还需要再完成" + kOpen + n + kClose + "个\n经典模式关卡。",
            "Complete " + kOpen + n + kClose +
                (missing == 1 ? " more stage in Classic Mode to unlock this mode."
                              : " more stages in Classic Mode to unlock this mode.")};
}

// The number shown is 50 less the passes: 20 passed in pack 2 reads as 30 more stages in Level 2,
// while 49 passed leaves 1 and picks the singular wording. GameOverPanel::RefreshData opens the
// next pack at the same 50.
DeblockPanel::Notice DeblockPanel::PackNotice(int passed, int previous) {
    const std::string missing = std::to_string(50 - passed);
    const std::string pack = std::to_string(previous);
    return {"去解锁,还需要再完成" + kOpen + missing + kClose + "个\nLevel " + kOpen + pack +
                kClose + " 中的关卡.",
            "Complete " + kOpen + missing +
                (passed == 49 ? kClose + " more stage in Level " + kOpen
                              : kClose + " more stages in Level " + kOpen) +
                pack + kClose + " to unlock this level."};
}

void DeblockPanel::awake() {
    HideGroup();
    ScreenKit::SetClick(okBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
    });
    GameFacade* f = GameFacade::Instance();
    const bool chinese = f && f->isChineseLanguge == 1;
    if (eng::GameObject* ch = tip_CH.get()) ch->setActive(chinese);
    if (eng::GameObject* en = tip_EN.get()) en->setActive(!chinese);
    if (auto* b = okBtn.get())
        if (eng::ui::Text* label = ScreenKit::ButtonLabel(*b))
            label->text = SysLanManager::Instance().ok;
}

void DeblockPanel::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
    RefreshData();
}

void DeblockPanel::OnExit() { HideGroup(); }

void DeblockPanel::RefreshData() {
    GameFacade* f = GameFacade::Instance();
    if (!f) return;
    Notice notice;
    // A start screen on the stack selects the rotate notice. Otherwise the locked pack is f->level
    // and the passes counted are those of the pack before it, so the level must be set before this
    // panel opens.
    if (UIManager::Instance().ExistPanel(UIPanelType::GameStart)) {
        notice = RotateNotice(f->rotateDebLockCount - PlayerFabsDefine::GetClassicPassedvNum());
    } else {
        int passed = PlayerFabsDefine::GetLevelPassedNum(ModeTypeName(f->mode), f->level - 1);
        notice = PackNotice(passed, f->level - 1);
    }
    SetText(tip_CH, notice.ch);
    SetText(tip_EN, notice.en);
}
