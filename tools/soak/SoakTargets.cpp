/*
 * Finds points on the live screen for the random player to touch. Controls are gathered from the
 * scene's selectables and scroll views, thinned by cheap state checks, then put in random order
 * and handed to the raycaster until one is reachable. Puzzle points come from the game panel's
 * pieces and targets, projected through the main camera. Nothing is kept between calls, so a
 * result describes the scene at the moment of asking.
 */
#include "soak/SoakTargets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"

namespace {

// The size is that of the upright box around the corners, so a rotated control gets a box larger
// than itself. Corners spanning x 10 to 110 and y 20 to 60 give 100 by 40.
SoakControl describe(eng::ui::RectTransform& rect, bool scrolls) {
    auto corners = rect.screenCorners();
    eng::Vec2 lo = corners[0], hi = corners[0];
    for (auto c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {rect.gameObject().name, rect.screenCenter(), hi - lo, scrolls};
}

// No canvas group above stops pointers or hides the object (a hidden screen's controls).
bool mayCatchPointers(eng::GameObject& object) {
    // The walk starts at the object itself, so its own group counts too.
    for (eng::Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().getComponents<eng::CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts || g->alpha <= 0) return false;
            // The flag ends the climb only after this object's remaining groups are checked; one
            // of them can still refuse.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

// Each reach test walks the whole interface: a few are tried, at random.
constexpr int kReachTests = 12;

}  // namespace

std::optional<SoakControl> SoakTargets::anyControl(std::mt19937_64& rng) {
    if (!eng::Engine::exists()) return std::nullopt;
    eng::Engine& engine = eng::Engine::get();
    struct Candidate {
        eng::ui::RectTransform* rect;
        bool scrolls;
    };
    std::vector<Candidate> candidates;
    for (auto* s : engine.findObjectsOfType<eng::ui::Selectable>())
        if (s->isInteractable() && mayCatchPointers(s->gameObject()))
            if (auto* rect = s->gameObject().getComponent<eng::ui::RectTransform>())
                candidates.push_back({rect, false});
    for (auto* s : engine.findObjectsOfType<eng::ui::ScrollRect>())
        if (mayCatchPointers(s->gameObject()))
            if (auto* rect = s->gameObject().getComponent<eng::ui::RectTransform>())
                candidates.push_back({rect, true});
    std::shuffle(candidates.begin(), candidates.end(), rng);
    int tests = 0;
    for (const Candidate& c : candidates) {
        // An empty result therefore doesn't prove that the screen has nothing to touch.
        if (++tests > kReachTests) break;
        if (eng::ui::UiRaycaster::reachable(*c.rect)) return describe(*c.rect, c.scrolls);
    }
    return std::nullopt;
}

// A null play in the result means no playable puzzle, and both lists are then empty.
SoakPuzzle SoakTargets::puzzle() {
    SoakPuzzle out;
    if (!UIManager::Exists() || UIManager::Instance().TopPanelType() != UIPanelType::Game)
        return out;
    auto* panel = dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
    GamePlay* play = panel ? panel->Play() : nullptr;
    if (!play || !play->isActiveAndEnabled() || play->PieceCount() == 0) return out;
    out.play = play;
    // Null pieces are skipped, so a position in the list may differ from the piece's index.
    for (int i = 0; i < play->PieceCount(); ++i)
        if (const Tangram* t = play->PieceAt(i))
            out.pieces.push_back(worldToScreen(t->Position2D()));
    for (int i = 0; i < play->PieceCount(); ++i)
        if (const TangramShadow* t = play->TargetAt(i))
            out.targets.push_back(worldToScreen(t->Position2D()));
    return out;
}

eng::Vec2 SoakTargets::worldToScreen(eng::Vec2 world) {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}
