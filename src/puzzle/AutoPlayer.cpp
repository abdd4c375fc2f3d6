/*
 * Solves the laid-out puzzle by feeding touches to the engine's input and stepping frames between
 * them. Solve goes over the unplaced pieces in rounds: PlanFor picks a target and a number of
 * turns, Place taps and drags, and CoveredTarget finds out which place was really taken. A frame
 * may tear the puzzle down, so Play, Piece and Target must be asked again after stepping, and
 * tornDown_ stays set once raised. Positions are world coordinates until Screen converts them for
 * the input.
 */
#include "puzzle/AutoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"

namespace {

constexpr float kTurn = 45;
// The first move in the rotate mode, which lifts the piece: past the drag threshold.
constexpr eng::Vec2 kLiftMove{0, 0.3f};

// Moves the mean of the points to the origin, so shapes compare equal wherever their local origins
// lie: (0,0), (2,0), (1,3) become (-1,-1), (1,-1), (0,2).
std::vector<eng::Vec2> centred(std::vector<eng::Vec2> points) {
    eng::Vec2 c;
    for (auto p : points) c += p;
    if (!points.empty()) c = c / static_cast<float>(points.size());
    for (auto& p : points) p -= c;
    return points;
}

eng::Vec2 centroid(const std::vector<eng::Vec2>& points) {
    eng::Vec2 c;
    for (auto p : points) c += p;
    return points.empty() ? c : c / static_cast<float>(points.size());
}

// Equal corner sets, in any order, within the tolerance.
bool sameCorners(const std::vector<eng::Vec2>& a, const std::vector<eng::Vec2>& b, float tol) {
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (eng::Vec2 p : a) {
        bool found = false;
        for (size_t j = 0; j < b.size() && !found; ++j)
            if (!used[j] && eng::Vec2::distance(p, b[j]) <= tol) used[j] = found = true;
        if (!found) return false;
    }
    return true;
}

}  // namespace

AutoPlayer::AutoPlayer(GamePlay& play, StepFrame step) : AutoPlayer(play, std::move(step), {}) {}

AutoPlayer::AutoPlayer(GamePlay& play, StepFrame step, Options options)
    : play_(play.handle<GamePlay>()),
      pieces_(play.tangrams),
      targets_(play.tangramShadows),
      step_(std::move(step)),
      options_(options) {}

GamePlay* AutoPlayer::Play() {
    if (tornDown_) return nullptr;
    GamePlay* play = play_.get();
    // The same puzzle: laid out again, its pieces are new objects.
    auto gone = [](const eng::Handle<eng::GameObject>& h) { return h.empty(); };
    // Comparing the lists catches a new layout; the handle test catches pieces destroyed while the
    // list stays the same.
    if (!play || play->tangrams != pieces_ || play->tangramShadows != targets_ ||
        std::any_of(pieces_.begin(), pieces_.end(), gone)) {
        tornDown_ = true;
        result_.failure = "the puzzle was torn down";
        return nullptr;
    }
    return play;
}

bool AutoPlayer::TornDown() { return Play() == nullptr; }

Tangram* AutoPlayer::Piece(int piece) {
    GamePlay* play = Play();
    return play ? play->PieceAt(piece) : nullptr;
}

const TangramShadow* AutoPlayer::Target(int target) {
    GamePlay* play = Play();
    return play ? play->TargetAt(target) : nullptr;
}

void AutoPlayer::Frame() {
    step_();
    ++result_.frames;
}

// Tests before each step, so a condition that already holds costs no frame. After maxWaitFrames
// steps one last test takes in the final frame. A teardown gives false.
bool AutoPlayer::WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < options_.maxWaitFrames; ++i) {
        if (TornDown()) return false;
        if (done()) return true;
        Frame();
    }
    return !TornDown() && done();
}

eng::Vec2 AutoPlayer::Screen(eng::Vec2 world) const {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}

AutoPlayer::Result AutoPlayer::Solve() {
    result_ = {};
    GamePlay* play = Play();
    const int n = play ? play->PieceCount() : 0;
    if (n == 0) {
        if (!tornDown_) result_.failure = "the level has no pieces";
        return result_;
    }
    // A round without progress ends the search, and a round with progress places at least one
    // piece, so n rounds are enough. A failed piece stays open for the next round, and failure
    // holds the latest reason until a full solve clears it.
    std::vector<bool> filled(n, false), done(n, false);
    int left = n;
    // A piece whose target has no attracting corner yet snaps once its neighbours are in.
    for (int round = 0; round < n && left > 0 && !tornDown_; ++round) {
        bool progress = false;
        for (int i = 0; i < n && !TornDown(); ++i) {
            if (done[i]) continue;
            const Plan plan = PlanFor(i, filled);
            if (plan.target < 0) {
                result_.failure = "piece " + std::to_string(i) + " matches no free target";
                continue;
            }
            if (!Place(i, plan)) {
                if (!tornDown_)
                    result_.failure = "piece " + std::to_string(i) + " did not snap onto target " +
                                      std::to_string(plan.target);
                continue;
            }
            // Equal pieces can snap onto a neighbour's place: note the place it really took.
            const int landed = CoveredTarget(i, filled);
            if (landed < 0) {
                if (tornDown_) break;
                result_.failure =
                    "piece " + std::to_string(i) + " snapped beside every free target";
                SendBack(i);
                continue;
            }
            if (landed != plan.target)
                eng::Log::info("AutoPlayer: piece " + std::to_string(i) + " took target " +
                               std::to_string(landed) + " instead of " +
                               std::to_string(plan.target));
            // Marks the place really taken: if piece 0 was meant for target 0 but took 3, target 0
            // stays free for the others.
            done[i] = filled[landed] = progress = true;
            ++result_.placed;
            --left;
        }
        if (!progress) break;
    }
    // Past this check play_ still has its puzzle, so it can be dereferenced below.
    if (TornDown()) return result_;
    // The last snap starts the completion sequence, which sets the victory.
    result_.solved = left == 0 && play_.get()->isVictory;
    if (result_.solved)
        result_.failure.clear();
    else if (left == 0)
        result_.failure = "every piece is in place but the level is not complete";
    return result_;
}

AutoPlayer::Plan AutoPlayer::PlanFor(int piece, const std::vector<bool>& filled) const {
    // Planning steps no frame: the puzzle is the one laid out now.
    const GamePlay* play = play_.get();
    const Tangram* t = play ? play->PieceAt(piece) : nullptr;
    if (!t) return {};
    // Seven turns of 45 degrees reach 315, which with the unturned shape covers all eight
    // orientations; in other modes the piece must fit as it stands.
    const int maxTurns = play->PlayMode() == ModeType::Rotate ? 7 : 0;
    // The target with the piece's own index is tried first: piece 2 of 4 gives the order 2, 0, 1,
    // 3.
    std::vector<int> order{piece};
    for (int j = 0; j < static_cast<int>(filled.size()); ++j)
        if (j != piece) order.push_back(j);
    for (int j : order) {
        const TangramShadow* target = play->TargetAt(j);
        if (!target || filled[j]) continue;
        const auto want = centred(Tools::V3ListToV2List(*target->vertices));
        auto have = Tools::V3ListToV2List(*t->vertices);
        for (int turns = 0; turns <= maxTurns; ++turns) {
            // Both sides are centred, so only shape and orientation decide; it does not matter
            // that the turn below is about the local origin.
            if (sameCorners(centred(have), want, options_.matchTolerance)) return {j, turns};
            for (auto& v : have) v = Tools::RotationMatrix(v, kTurn);
        }
    }
    return {};
}

bool AutoPlayer::Place(int piece, const Plan& plan) {
    for (int k = 0; k < plan.turns; ++k)
        if (!Tap(piece)) return false;
    return Drag(piece, plan.target);
}

// Finds a world point where a touch would pick this piece and not one overlapping it. The
// candidates run from the centroid through points towards the corners to a grid, because a
// centroid can be covered or lie outside the shape. world is written only on success.
bool AutoPlayer::PickPoint(const GamePlay& play, int piece, eng::Vec2& world) {
    const Tangram* t = play.PieceAt(piece);
    if (!t) return false;
    const auto verts = t->GetVertsAbsPos(0, {}, t->transform().localScale.x);
    const eng::Vec2 c = centroid(verts);
    std::vector<eng::Vec2> tries{c};
    for (float f : {0.5f, 0.25f, 0.75f})
        for (auto v : verts) tries.push_back(eng::Vec2::lerp(c, v, f));
    const CentredRect box = Tools::ShapeRect(verts);
    // Interior grid points, 7 by 7: a box 8 wide centred on 0 gives x from -3 to 3, so its edges
    // are left out.
    for (int gy = 1; gy < 8; ++gy)
        for (int gx = 1; gx < 8; ++gx)
            tries.push_back(box.position - box.size * 0.5f +
                            eng::Vec2{box.size.x * gx / 8.0f, box.size.y * gy / 8.0f});
    for (auto q : tries)
        if (t->IsClickRect(q) == 2 && play.PickTangram(q) == piece) {
            world = q;
            return true;
        }
    return false;
}

eng::Vec2 AutoPlayer::PlacedOrigin(const Tangram& piece, const TangramShadow& target) {
    return target.Position2D() + centroid(Tools::V3ListToV2List(*target.vertices)) -
           centroid(Tools::V3ListToV2List(*piece.vertices));
}

int AutoPlayer::CoveredTarget(int piece, const std::vector<bool>& filled) {
    const Tangram* t = Piece(piece);
    if (!t) return -1;
    std::vector<eng::Vec2> corners = Tools::V3ListToV2List(*t->vertices);
    // Not centred here, unlike in PlanFor: the position has to agree too, not just the shape.
    for (auto& v : corners) v += t->Position2D();
    for (int j = 0; j < static_cast<int>(filled.size()); ++j) {
        const TangramShadow* target = Target(j);
        if (!target || filled[j]) continue;
        std::vector<eng::Vec2> goal = Tools::V3ListToV2List(*target->vertices);
        for (auto& v : goal) v += target->Position2D();
        // The tolerance is four times that of planning, so a slightly inexact rest still counts:
        // 0.05 would allow 0.2.
        if (sameCorners(corners, goal, options_.matchTolerance * 4)) return j;
    }
    return -1;
}

void AutoPlayer::SendBack(int piece) {
    // Picked up and dropped far from the figure, a piece flies back to the tray.
    Tangram* t = Piece(piece);
    eng::Vec2 finger;
    if (!t || !PickPoint(*Play(), piece, finger)) return;
    // Worked out before any frame is stepped, since t may not outlive one.
    const eng::Vec2 away = t->origin_Pos.xy() + eng::Vec2{0, -0.5f};
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(finger));
    ++result_.touches;
    Frame();
    for (int k = 1; k <= options_.dragFrames && !TornDown(); ++k) {
        in.touchMove(
            options_.finger,
            Screen(eng::Vec2::lerp(finger, away, static_cast<float>(k) / options_.dragFrames)));
        Frame();
    }
    in.touchUp(options_.finger, Screen(away));
    Frame();
    WaitForRest(piece);
}

void AutoPlayer::WaitForRest(int piece) {
    WaitFor([this, piece] {
        const Tangram* t = Piece(piece);
        // A vanished piece counts as at rest, which ends the wait early.
        return !t || (t->GetState() != TangramState::Frozening && !t->rotate);
    });
}

bool AutoPlayer::Tap(int piece) {
    Tangram* t = Piece(piece);
    eng::Vec2 q;
    if (!t || !PickPoint(*Play(), piece, q)) return false;
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(q));
    ++result_.touches;
    // A frame between press and release lets the game see both; with no move between them the
    // touch stays a tap.
    Frame();
    in.touchUp(options_.finger, Screen(q));
    Frame();
    return WaitFor([this, piece] {
        const Tangram* p = Piece(piece);
        return p && !p->rotate;
    });
}

bool AutoPlayer::Drag(int piece, int target) {
    Tangram* t = Piece(piece);
    const TangramShadow* goal = Target(target);
    eng::Vec2 finger;
    if (!t || !goal || !PickPoint(*Play(), piece, finger)) return false;
    const float escapeTime = Play()->escapeTime;
    eng::Input& in = eng::Input::instance();
    // However the run ends, the finger comes off the screen.
    auto lift = [&] {
        // finger is captured by reference, so the release happens wherever the finger has got to.
        in.touchUp(options_.finger, Screen(finger));
        Frame();
        return false;
    };
    Grab(piece, finger);
    if (!(t = Piece(piece)) || !(goal = Target(target))) return lift();

    const eng::Vec2 exact = PlacedOrigin(*t, *goal);
    // The finger travels the distance the piece needs, keeping its grip offset: with the piece at
    // (1,0), exact (3,2) and no aimOffset, a finger at (1.2,0.1) ends at (3.2,2.1).
    const eng::Vec2 path = exact + options_.aimOffset - t->Position2D();
    const eng::Vec2 home = t->origin_Pos.xy() + eng::Vec2{0, -0.5f};
    const eng::Vec2 from = finger;
    if (!MoveFinger(finger, [&](float f) { return from + path * f; })) return lift();
    if (!RestForPreview(escapeTime)) return lift();
    // RestForPreview returns true even when it gave up waiting, so the preview is tested
    // separately.
    if (!HasPreview()) {
        // No snap here yet (its neighbours are not in): carry the piece home rather than drop it
        // where it might rest unsnapped and block the others.
        const eng::Vec2 start = finger;
        if (!MoveFinger(finger, [&](float f) { return eng::Vec2::lerp(start, home, f); }))
            return lift();
    }
    in.touchUp(options_.finger, Screen(finger));
    Frame();
    Frame();
    return Snapped(piece, target);
}

void AutoPlayer::Grab(int piece, eng::Vec2& finger) {
    const bool rotateMode = Play()->PlayMode() == ModeType::Rotate;
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(finger));
    ++result_.touches;
    Frame();
    if (rotateMode && !TornDown()) {
        // The caller's finger moves along, so the drag goes on from the lifted point.
        finger += kLiftMove;
        in.touchMove(options_.finger, Screen(finger));
        Frame();
    }
    WaitFor([this, piece] {
        const Tangram* p = Piece(piece);
        return p && p->GetState() == TangramState::Activated;
    });
}

bool AutoPlayer::MoveFinger(eng::Vec2& finger, const std::function<eng::Vec2(float)>& at) {
    for (int k = 1; k <= options_.dragFrames; ++k) {
        // The fraction passed is k / dragFrames, so the last step is exactly 1 and ends on the
        // goal: with 4 frames, 0.25, 0.5, 0.75, 1.
        finger = at(static_cast<float>(k) / static_cast<float>(options_.dragFrames));
        eng::Input::instance().touchMove(options_.finger, Screen(finger));
        Frame();
        if (TornDown()) return false;
    }
    return true;
}

bool AutoPlayer::HasPreview() {
    GamePlay* play = Play();
    return play && static_cast<bool>(play->preViewShadow);
}

bool AutoPlayer::RestForPreview(float escapeTime) {
    // Rest at least escapeTime, then until the preview shows.
    const double restFrom = eng::Time::time();
    // The frame limit ends the wait even if the clock does not advance.
    for (int k = 0; k < options_.maxWaitFrames && eng::Time::time() - restFrom < escapeTime; ++k) {
        Frame();
        if (TornDown()) return false;
    }
    Frame();
    WaitFor([this] { return HasPreview(); });
    return !TornDown();
}

bool AutoPlayer::Snapped(int piece, int target) {
    const Tangram* t = Piece(piece);
    if (!t) return false;
    const bool snapped = t->GetState() == TangramState::Set && !t->IsStandby();
    if (!snapped) {
        eng::Log::info("AutoPlayer: piece " + std::to_string(piece) + " did not snap onto target " +
                       std::to_string(target));
        // Lets the piece settle before the next one is picked, since PickPoint tests against where
        // the pieces are at that moment.
        WaitForRest(piece);
    }
    return snapped;
}
