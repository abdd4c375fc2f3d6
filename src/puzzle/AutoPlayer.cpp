#include "puzzle/AutoPlayer.h"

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
    : play_(play), step_(std::move(step)), options_(options) {}

void AutoPlayer::Frame() {
    step_();
    ++result_.frames;
}

bool AutoPlayer::WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < options_.maxWaitFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

eng::Vec2 AutoPlayer::Screen(eng::Vec2 world) const {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->worldToScreenPoint({world, 0}).xy() : world;
}

AutoPlayer::Result AutoPlayer::Solve() {
    result_ = {};
    const int n = play_.PieceCount();
    if (n == 0) {
        result_.failure = "the level has no pieces";
        return result_;
    }
    std::vector<bool> filled(n, false), done(n, false);
    int left = n;
    // A piece whose target has no attracting corner yet snaps once its neighbours are in.
    for (int round = 0; round < n && left > 0; ++round) {
        bool progress = false;
        for (int i = 0; i < n; ++i) {
            if (done[i]) continue;
            const Plan plan = PlanFor(i, filled);
            if (plan.target < 0) {
                result_.failure = "piece " + std::to_string(i) + " matches no free target";
                continue;
            }
            if (!Place(i, plan)) {
                result_.failure = "piece " + std::to_string(i) + " did not snap onto target " +
                                  std::to_string(plan.target);
                continue;
            }
            // Equal pieces can snap onto a neighbour's place: note the place it really took.
            const int landed = CoveredTarget(i, filled);
            if (landed < 0) {
                result_.failure = "piece " + std::to_string(i) + " snapped beside every free target";
                SendBack(i);
                continue;
            }
            if (landed != plan.target)
                eng::Log::info("AutoPlayer: piece " + std::to_string(i) + " took target " +
                               std::to_string(landed) + " instead of " +
                               std::to_string(plan.target));
            done[i] = filled[landed] = progress = true;
            ++result_.placed;
            --left;
        }
        if (!progress) break;
    }
    // The last snap starts the completion sequence, which sets the victory.
    result_.solved = left == 0 && play_.isVictory;
    if (result_.solved)
        result_.failure.clear();
    else if (left == 0)
        result_.failure = "every piece is in place but the level is not complete";
    return result_;
}

AutoPlayer::Plan AutoPlayer::PlanFor(int piece, const std::vector<bool>& filled) const {
    const Tangram* t = play_.PieceAt(piece);
    if (!t) return {};
    const int maxTurns = play_.PlayMode() == ModeType::Rotate ? 7 : 0;
    std::vector<int> order{piece};
    for (int j = 0; j < static_cast<int>(filled.size()); ++j)
        if (j != piece) order.push_back(j);
    for (int j : order) {
        const TangramShadow* target = play_.TargetAt(j);
        if (!target || filled[j]) continue;
        const auto want = centred(Tools::V3ListToV2List(*target->vertices));
        auto have = Tools::V3ListToV2List(*t->vertices);
        for (int turns = 0; turns <= maxTurns; ++turns) {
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

bool AutoPlayer::PickPoint(const GamePlay& play, int piece, eng::Vec2& world) {
    const Tangram* t = play.PieceAt(piece);
    const auto verts = t->GetVertsAbsPos(0, {}, t->transform().localScale.x);
    const eng::Vec2 c = centroid(verts);
    std::vector<eng::Vec2> tries{c};
    for (float f : {0.5f, 0.25f, 0.75f})
        for (auto v : verts) tries.push_back(eng::Vec2::lerp(c, v, f));
    const CentredRect box = Tools::ShapeRect(verts);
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

int AutoPlayer::CoveredTarget(int piece, const std::vector<bool>& filled) const {
    const Tangram* t = play_.PieceAt(piece);
    if (!t) return -1;
    std::vector<eng::Vec2> corners = Tools::V3ListToV2List(*t->vertices);
    for (auto& v : corners) v += t->Position2D();
    for (int j = 0; j < static_cast<int>(filled.size()); ++j) {
        const TangramShadow* target = play_.TargetAt(j);
        if (!target || filled[j]) continue;
        std::vector<eng::Vec2> goal = Tools::V3ListToV2List(*target->vertices);
        for (auto& v : goal) v += target->Position2D();
        if (sameCorners(corners, goal, options_.matchTolerance * 4)) return j;
    }
    return -1;
}

void AutoPlayer::SendBack(int piece) {
    // Picked up and dropped far from the figure, a piece flies back to the tray.
    Tangram* t = play_.PieceAt(piece);
    eng::Vec2 finger;
    if (!t || !PickPoint(play_, piece, finger)) return;
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(finger));
    ++result_.touches;
    Frame();
    const eng::Vec2 away = t->origin_Pos.xy() + eng::Vec2{0, -0.5f};
    for (int k = 1; k <= options_.dragFrames; ++k) {
        in.touchMove(options_.finger,
                     Screen(eng::Vec2::lerp(finger, away, static_cast<float>(k) / options_.dragFrames)));
        Frame();
    }
    in.touchUp(options_.finger, Screen(away));
    Frame();
    WaitForRest(piece);
}

void AutoPlayer::WaitForRest(int piece) {
    const Tangram* t = play_.PieceAt(piece);
    WaitFor([t] { return t->GetState() != TangramState::Frozening && !t->rotate; });
}

bool AutoPlayer::Tap(int piece) {
    Tangram* t = play_.PieceAt(piece);
    eng::Vec2 q;
    if (!t || !PickPoint(play_, piece, q)) return false;
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(q));
    ++result_.touches;
    Frame();
    in.touchUp(options_.finger, Screen(q));
    Frame();
    return WaitFor([t] { return !t->rotate; });
}

bool AutoPlayer::Drag(int piece, int target) {
    Tangram* t = play_.PieceAt(piece);
    const TangramShadow* goal = play_.TargetAt(target);
    eng::Vec2 finger;
    if (!t || !goal || !PickPoint(play_, piece, finger)) return false;
    eng::Input& in = eng::Input::instance();
    in.touchDown(options_.finger, Screen(finger));
    ++result_.touches;
    Frame();
    if (play_.PlayMode() == ModeType::Rotate) {
        finger += kLiftMove;
        in.touchMove(options_.finger, Screen(finger));
        Frame();
    }
    WaitFor([t] { return t->GetState() == TangramState::Activated; });

    const eng::Vec2 exact = PlacedOrigin(*t, *goal);
    const eng::Vec2 path = exact + options_.aimOffset - t->Position2D();
    const eng::Vec2 from = finger;
    for (int k = 1; k <= options_.dragFrames; ++k) {
        finger = from + path * (static_cast<float>(k) / static_cast<float>(options_.dragFrames));
        in.touchMove(options_.finger, Screen(finger));
        Frame();
    }
    // Rest at least escapeTime, then until the preview shows.
    const double restFrom = eng::Time::time();
    for (int k = 0; k < options_.maxWaitFrames && eng::Time::time() - restFrom < play_.escapeTime;
         ++k)
        Frame();
    Frame();
    WaitFor([this] { return static_cast<bool>(play_.preViewShadow); });
    if (!play_.preViewShadow) {
        // No snap here yet (its neighbours are not in): carry the piece home rather than drop it
        // where it might rest unsnapped and block the others.
        const eng::Vec2 home = t->origin_Pos.xy() + eng::Vec2{0, -0.5f};
        const eng::Vec2 start = finger;
        for (int k = 1; k <= options_.dragFrames; ++k) {
            finger = eng::Vec2::lerp(start, home, static_cast<float>(k) / options_.dragFrames);
            in.touchMove(options_.finger, Screen(finger));
            Frame();
        }
    }
    in.touchUp(options_.finger, Screen(finger));
    Frame();
    Frame();
    const bool snapped = t->GetState() == TangramState::Set && !t->IsStandby();
    if (!snapped) {
        eng::Log::info("AutoPlayer: piece " + std::to_string(piece) + " did not snap onto target " +
                       std::to_string(target));
        WaitForRest(piece);
    }
    return snapped;
}
