/*
 * Shows the rate invitation in the player's language and handles its two answers. awake hides the
 * panel, finds the buttons by path and sets the texts once; OnEnter and OnExit then only show and
 * hide it. Both answers close the panel by popping it off the facade's stack, but only the rating
 * answer stores a flag.
 */
#include "screens/CommetPanel.h"

#include "app/GameFacade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/PrefStore.h"
#include "screens/ScreenKit.h"
#include "services/Rate.h"
#include "services/TrackEvent.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SysLanManager.h"

namespace {

// Gives an empty handle when the path or its Button is missing, so callers check the result of
// get().
eng::Handle<eng::ui::Button> FindButton(eng::Transform& root, const char* path) {
    eng::Transform* t = root.find(path);
    auto* b = t ? t->gameObject().getComponent<eng::ui::Button>() : nullptr;
    return b ? b->handle<eng::ui::Button>() : eng::Handle<eng::ui::Button>();
}

void SetLabel(eng::ui::Button* b, const std::string& text) {
    if (eng::ui::Text* label = b ? ScreenKit::ButtonLabel(*b) : nullptr) label->text = text;
}

}  // namespace

void CommetPanel::awake() {
    HideGroup();
    commentBtn = FindButton(transform(), "bg/comment_Btn");
    noTksBtn = FindButton(transform(), "bg/no_Btn");
    ScreenKit::SetClick(
        commentBtn.get(), [this] { OnCommentClick(); }, false);
    ScreenKit::SetClick(noTksBtn.get(), [] {
        if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
    });
    GameFacade* f = GameFacade::Instance();
    // Without a facade the English tip is shown.
    const bool chinese = f && f->isChineseLanguge == 1;
    if (eng::GameObject* ch = tip_CH.get()) ch->setActive(chinese);
    if (eng::GameObject* en = tip_EN.get()) en->setActive(!chinese);
    const SysLanManager& texts = SysLanManager::Instance();
    SetLabel(commentBtn.get(), texts.comment);
    SetLabel(noTksBtn.get(), texts.noThank);
}

void CommetPanel::OnEnter() {
    ShowGroup();
    transform().setAsLastSibling();
}

void CommetPanel::OnExit() { HideGroup(); }

void CommetPanel::OnCommentClick() {
    ScreenKit::PlayButtonSound();
    VornikLib::Rate::RateStar();
    VornikLib::TrackEvent::Track("Review", "Review", "Review");
    // Stored before the pop, because GameOverPanel reads this flag in OnResume to decide whether
    // its rate button stays.
    eng::PrefStore::instance().setInt(PlayerFabsDefine::Commet, 1);
    if (GameFacade* f = GameFacade::Instance()) f->PopPanel();
}
