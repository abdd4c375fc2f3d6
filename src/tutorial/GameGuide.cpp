/*
 * Runs the guide and the hint as a loop of checks. SetTangram copies the controller's pieces, and
 * SetPreview then builds one hidden ghost for each, so it must come second. Enabling starts
 * StartGuide after a delay, which makes the hand and calls CheckNext; that picks the first piece
 * off its target and sets up the preview, hand and tip. A touch on a piece hides the hand, and its
 * release waits for the pieces to settle before the next check. StopGuide ends both uses and
 * disables the component.
 */
#include "tutorial/GameGuide.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/render/Camera.h"
#include "puzzle/DataTransformTools.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "screens/GamePanel.h"
#include "storage/PlayerFabsDefine.h"
#include "tutorial/HandAction.h"

namespace {

// The start turn of a piece in 45-degree steps, as the level set-up counts it.
int startTurns(int32_t d) { return d < 6 ? d : 8 - d; }

// An empty handle is skipped, so optional objects such as guideMask need no check by the caller.
void setShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* o = h.get()) o->setActive(shown);
}

}  // namespace

void GameGuide::awake() {
    if (auto* play = gameObject().getComponent<GamePlay>()) gamePlay = play->handle<GamePlay>();
    // The delayed call in onEnable and its cancelling in onDisable find StartGuide by this text,
    // so the strings must match.
    registerMethod("StopGuide", [this] { StopGuide(); });
    registerMethod("ClearPreview", [this] { ClearPreview(); });
    registerMethod("ClearDate", [this] { ClearDate(); });
    registerMethod("StartGuide", [this] { StartGuide(); });
}

// Disabling resets tutorialType to None, so the caller has to set the type before enabling again;
// it is handed to the controller here.
void GameGuide::onEnable() {
    if (GamePlay* play = Play()) play->tutorial = tutorialType;
    invoke("StartGuide", kStartDelay);
}

void GameGuide::onDisable() {
    // A guide switched off before its hand appeared does not bring one up later.
    cancelInvoke("StartGuide");
    ResetFields();
    // The mask is hidden directly instead of being left to update.
    setShown(guideMask, false);
}

void GameGuide::update() {
    eng::GameObject* m = guideMask.get();
    const bool wanted = tutorialType == TutorialType::Guide;
    // The state is compared first, so setActive is called only on a change.
    if (m && m->activeSelf() != wanted) m->setActive(wanted);
}

void GameGuide::ResetFields() {
    tutorialType = TutorialType::None;
    if (GamePlay* play = Play()) play->tutorial = TutorialType::None;
    isDrag = false;
    clickTg = false;
    tangramIndex = -1;
    setShown(tangramPreview, false);
}

HandAction* GameGuide::Hand() const {
    eng::GameObject* h = hand.get();
    return h ? h->getComponent<HandAction>() : nullptr;
}

void GameGuide::ShowHand(bool show) { setShown(hand, show); }

eng::Vec2 GameGuide::WorldPoint(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera the screen point is returned unchanged.
    return cam ? cam->screenToWorldPoint({screen, 0}).xy() : screen;
}

// ---------------------------------------------------------------- puzzle set-up

void GameGuide::SetTangram() {
    GamePlay* play = Play();
    // This is a copy of the handles: when the controller gets new pieces, SetTangram has to run
    // again.
    tangrams = play ? play->tangrams : std::vector<eng::Handle<eng::GameObject>>{};
    ShowHand(false);
    tangramPreview.reset();
    tangramIndex = -1;
    lastIndex = -1;
    if (enabled()) StartCheck();
}

void GameGuide::SetPreview() {
    // The ghosts of the previous puzzle belong to the guide and are destroyed before the list is
    // refilled.
    for (auto& h : previewShadows)
        if (eng::GameObject* o = h.get()) eng::Engine::get().destroy(*o);
    previewShadows.clear();
    for (size_t i = 0; i < tangrams.size(); ++i) {
        eng::GameObject* preview = CreateGuideTangram(static_cast<int>(i));
        if (preview) preview->setActive(false);
        // A ghost that could not be made still takes a slot, so index i means the same piece in
        // previewShadows and tangrams.
        previewShadows.push_back(preview ? preview->handle() : eng::Handle<eng::GameObject>());
    }
}

eng::GameObject* GameGuide::CreateGuideTangram(int i) {
    GamePlay* play = Play();
    eng::GameObject* piece = tangrams[i].get();
    if (!play || !piece || i >= static_cast<int>(play->tangramShadowPos.size())) return nullptr;
    eng::GameObject& o = eng::Engine::get().createObject("tangramPreview");
    Tangram* ghost = DataTransformTools::CraeteTangramShadow(*piece, o);
    if (!ghost) {
        // The object was created before the copy was tried, so a failed copy must remove it or an
        // empty object stays in the scene.
        eng::Engine::get().destroy(o);
        return nullptr;
    }
    const eng::Vec2 at = play->tangramShadowPos[i];
    o.transform().localPosition = {at.x, at.y, 0};
    // With the default angle of 45, a reference of 3 turns the ghost by 135 degrees, while 7
    // counts as 8 - 7 = 1 step, 45 degrees. A piece without an entry gets 0.
    const auto& refs = play->lv.answRotateRef;
    const int a = i < static_cast<int>(refs.size()) ? refs[i] : 0;
    // The piece starts turned; its preview shows the shape as it lies in the figure.
    ghost->RotateNoAnim(defualtAngle * static_cast<float>(startTurns(a)));
    // The previews stay the guide's: handing one to the hand would let the hand destroy the
    // one before it, which the guide still lists.
    return &o;
}

// The ghosts are only hidden; AddPrompt can show them again.
void GameGuide::ClearPreview() {
    for (auto& h : previewShadows) setShown(h, false);
}

void GameGuide::ClearDate() { ClearPreview(); }

// ---------------------------------------------------------------- steps

void GameGuide::StartGuide() {
    // A hint uses no hand. For a guide the old hand goes first, so starting again does not leave
    // two. If the template is missing, the steps still run without a hand.
    if (tutorialType != TutorialType::Prompt) {
        if (eng::GameObject* old = hand.get()) eng::Engine::get().destroy(*old);
        eng::GameObject* h = eng::Engine::get().instantiate(handTemplate);
        hand = h ? h->handle() : eng::Handle<eng::GameObject>();
        if (!h) eng::Log::error("GameGuide: no hand template \"" + handTemplate + "\"");
    }
    CheckNext();
}

bool GameGuide::IsDone(int i) const {
    const GamePlay* play = Play();
    const eng::GameObject* piece =
        i < static_cast<int>(tangrams.size()) ? tangrams[i].get() : nullptr;
    // A missing piece or target counts as done, so the guide skips it instead of waiting for it
    // forever. Without a controller every piece counts as done and CheckNext stops the guide.
    if (!play || !piece || i >= static_cast<int>(play->tangramShadowPos.size())) return true;
    return eng::Vec2::distance(piece->transform().position().xy(), play->tangramShadowPos[i]) <
           kDoneDistance;
}

int GameGuide::FirstUndone() const {
    for (int i = 0; i < static_cast<int>(tangrams.size()); ++i)
        if (!IsDone(i)) return i;
    return -1;
}

// Decides between a tap and a drag. Corner k of the piece is compared with corner k of the target,
// so both lists must keep the same order; one corner too far off means the piece still has to
// turn. Missing data gives false, which CheckNext treats as a drag.
bool GameGuide::isRotate(int i) const {
    const GamePlay* play = Play();
    const TangramShadow* target = play ? play->TargetAt(i) : nullptr;
    const Tangram* piece = play ? play->PieceAt(i) : nullptr;
    if (!target || !piece || !target->vertices) return false;
    const auto& want = *target->vertices;
    const auto& have = piece->vertsAfterRotate;
    for (size_t k = 0; k < want.size() && k < have.size(); ++k) {
        const float d = eng::Vec2::distance(want[k].xy(), have[k]);
        if (d > kSameCornerDistance) {
            eng::Log::info("dis:  " + std::to_string(d));
            return true;
        }
    }
    return false;
}

void GameGuide::BringToFront(int index) {
    eng::GameObject* guided = tangrams[index].get();
    if (!guided) return;
    const float z = guided->transform().localPosition.z;
    int moved = 0;
    for (int i = 0; i < static_cast<int>(tangrams.size()); ++i) {
        eng::GameObject* o = tangrams[i].get();
        if (i == index || !o) continue;
        if (o->transform().localPosition.z <= z) {
            o->transform().localPosition.z += 0.1f;
            ++moved;
        }
    }
    guided->transform().localPosition.z -= 0.1f * static_cast<float>(moved);
}

// For a target at y 2.0 and a lift of 0.5 the hand ends at y 1.5. A bad index or an object without
// a Tangram gives no lift, so the hand ends on the target itself.
eng::Vec2 GameGuide::HandLift(int index) const {
    const eng::GameObject* o =
        index >= 0 && index < static_cast<int>(tangrams.size()) ? tangrams[index].get() : nullptr;
    const Tangram* piece = o ? o->getComponent<Tangram>() : nullptr;
    return {0, piece ? piece->LiftHeightAfterTurn() : 0.0f};
}

void GameGuide::MoveHand(eng::Vec2 src, eng::Vec2 des) {
    if (HandAction* h = Hand()) h->SetAnim(src, des);
}

void GameGuide::CheckNext() {
    lastIndex = tangramIndex;
    tangramIndex = FirstUndone();
    // Also reached with an empty piece list, which ends the guide at once.
    if (tangramIndex == -1) {
        StopGuide();
        return;
    }
    // The first check of a hint finds lastIndex at -1 and goes on. Later, an index moving from 1
    // to 2 means piece 1 is in, and the hint ends.
    if (tutorialType == TutorialType::Prompt) {
        // A hint follows the player until the hinted piece is in.
        if (lastIndex != -1 && lastIndex != tangramIndex) StopGuide();
        return;
    }
    BringToFront(tangramIndex);
    if (tangramIndex < static_cast<int>(previewShadows.size())) {
        tangramPreview = previewShadows[tangramIndex];
        setShown(tangramPreview, true);
    }
    // FirstUndone returns only pieces that still exist, so the handle can be used without a check.
    const eng::Vec2 piecePos = tangrams[tangramIndex]->transform().position().xy();
    if (isRotate(tangramIndex)) {
        eng::Log::info("Rotate");
        if (HandAction* h = Hand()) {
            h->ClickTangram();
            h->startPos = piecePos;
        }
        curGuideType = GuideType::Click;
    } else {
        eng::Log::info("Move");
        curGuideType = GuideType::Move;
        GamePlay* play = Play();
        // The hand ends where the finger must be: the lifted piece floats above the finger,
        // so its place is that far above the hand.
        if (play && tangramIndex < static_cast<int>(play->tangramShadowPos.size()))
            MoveHand(piecePos, play->tangramShadowPos[tangramIndex] - HandLift(tangramIndex));
    }
    if (GamePlay* play = Play()) play->SetGuidingStep(tangramIndex, curGuideType);
    if (auto* panel = gameObject().getComponent<GamePanel>()) panel->SetGuideTip(curGuideType);
    lastIndex = tangramIndex;
}

// Each call reveals one more preview. With piece 0 placed and piece 1 already showing, piece 2 is
// revealed; false means nothing is left to reveal.
bool GameGuide::AddPrompt() {
    for (int i = 0; i < static_cast<int>(tangrams.size()); ++i) {
        eng::GameObject* preview =
            i < static_cast<int>(previewShadows.size()) ? previewShadows[i].get() : nullptr;
        if (IsDone(i) || !preview || preview->activeSelf()) continue;
        preview->setActive(true);
        if (auto* ghost = preview->getComponent<Tangram>()) ghost->OnFlash();
        return true;
    }
    return false;
}

void GameGuide::StopGuide() {
    // This must run before tangramPreview is reset below, because it hides the preview through
    // that handle.
    ResetFields();
    if (eng::GameObject* h = hand.get()) eng::Engine::get().destroy(*h);
    hand.reset();
    tangramPreview.reset();
    eng::PrefStore& prefs = eng::PrefStore::instance();
    // Written only when absent, so a value already stored is kept. The end of a hint comes through
    // here as well.
    if (!prefs.hasKey(PlayerFabsDefine::PlayedTutorial))
        prefs.setInt(PlayerFabsDefine::PlayedTutorial, 1);
    setEnabled(false);
    for (auto& h : tangrams)
        if (eng::GameObject* o = h.get()) o->layer = PuzzleLayers::kTangram;
    if (GamePlay* play = Play()) play->SetGuidingStep(-1, GuideType::None);
}

// ---------------------------------------------------------------- touches

int GameGuide::PickTangram(eng::Vec2 world) const {
    const GamePlay* play = Play();
    return play ? play->PickTangram(world) : -1;
}

void GameGuide::HandleTouchDown(eng::Vec2 touch) {
    if (!enabled()) return;
    // The start point is kept in world units, as kDragDistance is measured in them.
    mPos = WorldPoint(touch);
    const int k = PickTangram(mPos);
    if (k < 0) {
        clickTg = false;
        return;
    }
    if (tutorialType != TutorialType::Guide) {
        clickTg = true;
    } else {
        // In the guide only the current piece counts; a touch on another one leaves the hand
        // showing and starts no check on release.
        clickTg = k == tangramIndex;
        if (!clickTg) return;
    }
    ShowHand(false);
}

void GameGuide::HandleTouchMove(eng::Vec2 touch) {
    if (!enabled()) return;
    // Once set, isDrag stays set until the release, even if the finger returns to its start.
    if (eng::Vec2::distance(WorldPoint(touch), mPos) > kDragDistance) isDrag = true;
}

void GameGuide::HandleTouchUp(eng::Vec2 /*touch*/) {
    if (!enabled()) return;
    // A touch that began beside the pieces moved nothing, so it needs no new check.
    if (clickTg) StartCheck();
    clickTg = false;
    isDrag = false;
}

void GameGuide::StartCheck() { startRoutine(CheckRoutine()); }

eng::Routine GameGuide::CheckRoutine() {
    // The controller takes the same release; waiting a frame lets it start settling the piece,
    // whichever of the two is called first.
    co_await eng::nextFrame();
    auto flying = [this] {
        for (auto& h : tangrams)
            if (eng::GameObject* o = h.get())
                if (auto* t = o->getComponent<Tangram>();
                    t && t->GetState() == TangramState::Frozening)
                    return true;
        return false;
    };
    while (flying()) co_await eng::nextFrame();
    // The guide may have ended while the piece settled (solved, skipped, screen left).
    if (!enabled()) co_return;
    ShowHand(true);
    // If the last piece is now in, this removes the hand just shown.
    CheckNext();
}
