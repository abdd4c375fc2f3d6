/*
 * Turns a one-line text query into a JSON string describing the running game. PageProbe::Answer
 * splits off the verb, has readIndex or readAim check the arguments, and hands over to the builder
 * for that verb. Those builders look up the engine, panel and piece objects afresh for each query,
 * so no pointer is held between calls. Piece queries go through gamePanel and playFor, which
 * return null when the screen, the play or the piece is absent, and the builders turn that into a
 * reduced or "ok": false answer.
 */
#include "PageProbe.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "tutorial/GameGuide.h"
#include "widgets/TipPopup.h"

namespace {

using nlohmann::json;

// The drag ends this far (world units) beside the exact spot, well inside the snap range, as a
// player's finger would.
constexpr eng::Vec2 kAimOffset{0.18f, 0.12f};

// Without a main camera the world point comes back unconverted.
eng::Vec2 toScreen(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}

json point(eng::Vec2 p) { return json::array({p.x, p.y}); }

GamePanel* gamePanel() {
    if (!GameFacade::Instance() || !UIManager::Exists()) return nullptr;
    return dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
}

// Keys are added as far as the game has come up: before the facade and UI manager exist only
// "scene" and "top" are present, and without a play the answer stops after "stack". A reader must
// allow for missing keys.
json state() {
    json out;
    out["scene"] = eng::Engine::exists() ? eng::Engine::get().activeSceneIndex() : -1;
    out["top"] = nullptr;
    if (!GameFacade::Instance() || !UIManager::Exists()) return out;
    out["muted"] = GameFacade::Instance()->isMute();
    UIManager& ui = UIManager::Instance();
    BasePanel* top = ui.GetTopPanel();
    if (top) out["top"] = static_cast<int>(top->GetUIPanelType());
    json stack = json::array();
    for (UIPanelType t : ui.StackTypes()) stack.push_back(static_cast<int>(t));
    out["stack"] = stack;
    GamePanel* game = gamePanel();
    GamePlay* play = game ? game->Play() : nullptr;
    if (!play) return out;
    out["label"] = game->modeText ? game->modeText.get()->text : "";
    out["playable"] =
        top == game && game->CurtainOpen() && play->enabled() && play->PieceCount() > 0;
    // How much of the play area the curtain has uncovered: 0 closed, 1 open.
    const eng::GameObject* curtain = game->mask.get();
    // A curtain scaled to 0.25 in x gives 0.75; having no curtain object counts as fully open.
    out["uncovered"] = curtain ? 1 - curtain->transform().localScale.x : 1.0f;
    out["pieces"] = play->PieceCount();
    out["victory"] = play->isVictory;
    out["preview"] = static_cast<bool>(play->preViewShadow);
    GameGuide* guide = game->Guide();
    // The guide counts only while it is enabled and has a hand; otherwise both guide values are
    // -1.
    bool guiding = guide && guide->enabled() && guide->Hand();
    out["guideIndex"] = guiding ? guide->tangramIndex : -1;
    out["guideType"] = guiding ? static_cast<int>(guide->curGuideType) : -1;
    return out;
}

json control(const std::string& path) {
    json out{{"found", false}, {"reachable", false}};
    if (!eng::Engine::exists() || path.empty()) return out;
    for (auto* r : eng::Engine::get().findObjectsOfType<eng::ui::RectTransform>()) {
        if (!r->transform().pathEndsWith(path)) continue;
        eng::Vec2 c = r->screenCenter();
        // Several objects can end in the same path. The first match is kept until a reachable one
        // replaces it, and after that no later match does.
        bool reachable = eng::ui::UiRaycaster::reachable(*r);
        // A reachable match wins over one covered by another screen.
        if (out["found"] && (!reachable || out["reachable"])) continue;
        out = {{"found", true}, {"reachable", reachable}, {"x", c.x}, {"y", c.y}};
    }
    return out;
}

// The range test must come before PieceAt, so that only indexes from 0 to PieceCount() - 1 reach
// it.
GamePlay* playFor(int index) {
    GamePanel* game = gamePanel();
    GamePlay* play = game ? game->Play() : nullptr;
    if (!play || index < 0 || index >= play->PieceCount() || !play->PieceAt(index)) return nullptr;
    return play;
}

// Where the finger, now at `screen` and holding the lifted piece, must go for the piece to
// cover its own place (the level keeps a piece and its target at the same index).
json aim(int index, eng::Vec2 screen) {
    GamePlay* play = playFor(index);
    const TangramShadow* goal = play ? play->TargetAt(index) : nullptr;
    eng::Camera* cam = eng::Camera::main();
    if (!goal || !cam) return {{"ok", false}};
    const Tangram* t = play->PieceAt(index);
    const eng::Vec2 finger = cam->screenToWorldPoint({screen, 0}).xy();
    const eng::Vec2 exact = AutoPlayer::PlacedOrigin(*t, *goal);
    // The held piece keeps its offset from the finger, so the finger must travel as far as the
    // piece's origin does. With the finger at (2, 1), the origin at (2, 2) and its place at (5,
    // 4), the result is (5, 3) plus the aim offset, or (5.18, 3.12).
    const eng::Vec2 end = finger + exact + kAimOffset - t->Position2D();
    return {{"ok", true}, {"to", point(toScreen(end))}};
}

json piece(int index) {
    GamePlay* play = playFor(index);
    if (!play) return {{"ok", false}};
    const Tangram* t = play->PieceAt(index);
    eng::Vec2 finger;
    json out{{"ok", true},
             {"state", static_cast<int>(t->GetState())},
             {"rotate", t->rotate},
             {"placed", t->GetState() == TangramState::Set && !t->IsStandby()}};
    // "at" is left out when no pick point is found, so "ok" alone does not promise it.
    if (AutoPlayer::PickPoint(*play, index, finger)) out["at"] = point(toScreen(finger));
    return out;
}

// The floating tip: its last text and whether it is on screen.
json tip() {
    VornikLib::TipPopup* t = VornikLib::TipPopup::instance();
    eng::GameObject* o = t ? t->popUp.get() : nullptr;
    return {{"text", t ? t->text : ""}, {"shown", o && o->activeInHierarchy()}};
}

// Accepts one to four digits, so the value stays within 0 to 9999 and cannot overflow. A sign or
// space is refused, and index may already be changed when this returns false.
bool readIndex(const std::string& text, int& index) {
    if (text.empty() || text.size() > 4) return false;
    index = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return true;
}

// "INDEX X Y" with a whole index and two numbers.
bool readAim(const std::string& text, int& index, eng::Vec2& screen) {
    size_t a = text.find(' ');
    size_t b = a == std::string::npos ? a : text.find(' ', a + 1);
    if (b == std::string::npos || !readIndex(text.substr(0, a), index)) return false;
    try {
        size_t used = 0;
        std::string xs = text.substr(a + 1, b - a - 1), ys = text.substr(b + 1);
        screen.x = std::stof(xs, &used);
        // stof stops at the first character it can't use, so "12px" would pass as 12 without this
        // length check. Text with no number at all throws and ends in the catch below.
        if (used != xs.size()) return false;
        screen.y = std::stof(ys, &used);
        return used == ys.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Only the first space splits, so a "ui" path may itself contain spaces. Malformed arguments fall
// through to the "unknown query" error, while a well-formed index with no piece behind it gives
// "ok": false.
std::string PageProbe::Answer(const std::string& query) {
    const size_t space = query.find(' ');
    const std::string verb = query.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : query.substr(space + 1);
    int index = 0;
    eng::Vec2 screen;
    json out;
    if (verb == "state" && rest.empty())
        out = state();
    else if (verb == "ui" && !rest.empty())
        out = control(rest);
    else if (verb == "aim" && readAim(rest, index, screen))
        out = aim(index, screen);
    else if (verb == "piece" && readIndex(rest, index))
        out = piece(index);
    else if (verb == "tip" && rest.empty())
        out = tip();
    else
        out = {{"error", "unknown query"}};
    return out.dump();
}
