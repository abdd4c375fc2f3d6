// The play controller's finger: picking, lifting, dragging, the snap preview, dropping and the
// tap that turns a piece in the rotate mode; and the snap search itself.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "puzzle/DataTransformTools.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"

namespace {
// Source corners whose outline turns by less than this many degrees do not attract.
constexpr int kCornerSimplify = 30;
constexpr float kTurnStep = 45;
}  // namespace

int GamePlay::PickTangram(eng::Vec2 world) const {
    int inBox = -1;
    float nearest = 0;
    for (int i = 0; i < PieceCount(); ++i) {
        const Tangram* t = PieceAt(i);
        if (!t) continue;
        const int hit = t->IsClickRect(world);
        if (hit == 2) return i;
        if (hit == 1) {
            float d = eng::Vec2::distance(t->Position2D(), world);
            if (inBox < 0 || d < nearest) {
                inBox = i;
                nearest = d;
            }
        }
    }
    return inBox;
}

void GamePlay::HandleTouchDown(eng::Vec2 touch) {
    if (isVictory || isDrag) return;
    mPos = WorldPoint(touch);
    isSpin = false;
    const int picked = PickTangram(mPos);
    if (picked < 0) return;
    if (tutorial == TutorialType::Guide && picked != guidingIndex) return;
    for (int i = 0; i < PieceCount(); ++i)
        if (i != picked) PieceAt(i)->SetOutLineColor(PieceAt(i)->color);
    if (curGuideType == GuideType::None && tutorial == TutorialType::Guide) return;

    Tangram* piece = PieceAt(picked);
    tangram = piece->gameObject().handle();
    if (piece->GetState() == TangramState::Frozening) return;
    if (piece->GetState() != TangramState::Activation && !IsRotateMode()) piece->Active(mPos);
    piece->SetOutLineColor(eng::Color::white());

    // Bring it to the front.
    const float z = piece->transform().localPosition.z;
    int pushed = 0;
    for (int i = 0; i < PieceCount(); ++i) {
        if (i == picked) continue;
        eng::Vec3& other = PieceAt(i)->transform().localPosition;
        if (other.z <= z) {
            other.z += 0.1f;
            ++pushed;
        }
    }
    piece->transform().localPosition.z -= 0.1f * static_cast<float>(pushed);
}

void GamePlay::HandleTouchMove(eng::Vec2 touch) {
    if (tutorial == TutorialType::Guide && curGuideType != GuideType::Move) return;
    Tangram* piece = CurrentPiece();
    if (!piece) return;
    const eng::Vec2 w = WorldPoint(touch);
    if (!isDrag && eng::Vec2::distance(w, mPos) <= moveActive) return;
    // The lift is aimed at the finger before this move; the move itself follows below and is
    // added to the rise, so the piece ends over the finger as in the other modes.
    if (IsRotateMode() && piece->GetState() != TangramState::Activated &&
        piece->GetState() != TangramState::Activation)
        piece->Active(mPos);
    lastFameMP = mPos;
    const eng::Vec2 step = w - mPos;
    mPos = w;
    isDrag = true;
    isSpin = false;
    piece->Move(step);

    // The finger rests: refresh the snap preview at most once per escapeTime.
    if (lastFameMP != mPos || timeCount < escapeTime) return;
    const eng::Vec2 o = Align(*piece);
    offset = o;
    eng::GameObject* ghost = preViewShadow.get();
    const bool drifted = ghost && eng::Vec2::distance(ghost->transform().position().xy(),
                                                      piece->Position2D()) > alignCheckRange;
    if (o != eng::Vec2{}) {
        if (drifted) DestroyGhost(true);
        if (!preViewShadow) {
            eng::GameObject& g = eng::Engine::get().createObject("preViewShadow");
            if (DataTransformTools::CraeteTangramShadow(piece->gameObject(), g))
                preViewShadow = g.handle();
            else
                eng::Engine::get().destroy(g);
        }
        if (eng::GameObject* g = preViewShadow.get())
            g->transform().localPosition =
                piece->transform().position() + eng::Vec3(o, kGhostDepth);
    } else if (drifted) {
        DestroyGhost(true);
    }
    timeCount = 0;
}

void GamePlay::HandleTouchUp(eng::Vec2 /*touch*/) {
    Tangram* piece = CurrentPiece();
    if (!piece) {
        lastSelectIndex = -1;
        isDrag = false;
        return;
    }
    const int index = IndexOf(*piece);
    lastSelectIndex = index;

    if (eng::GameObject* ghost = preViewShadow.get()) {
        piece->Move(ghost->transform().position().xy() - piece->Position2D());
        if (index >= 0 && index < static_cast<int>(tangramShadowPos.size()) &&
            eng::Vec2::distance(piece->Position2D(), tangramShadowPos[index]) < kExactSnapDistance)
            piece->SetPos(tangramShadowPos[index]);
        piece->SetState(TangramState::Set);
        PlaySound(kPutSound);
        DestroyGhost(false);
        piece->SetOutLineColor(piece->color);
        if (CheckVictory()) RunCompletion();
    }

    const bool tutorialAllowsTurn =
        tutorial != TutorialType::Guide || curGuideType == GuideType::Click;
    if (!isDrag && IsRotateMode() && tutorialAllowsTurn &&
        piece->GetState() == TangramState::Standby) {
        TangramRotate();
        isSpin = true;
        if (!piece->IsStandby() && !CheckPreViewProcess(Tools::V2llToPolygons(
                                       {piece->RotateSim(kTurnStep)}, static_cast<float>(scale)))) {
            piece->Frozen(0);
            PlaySound(kResetSound);
        }
    }

    // A piece already on its way back is not sent twice.
    if (!piece->IsStandby() && piece->GetState() != TangramState::Frozening &&
        !CheckPreView(*piece)) {
        piece->Frozen(0);
        PlaySound(kResetSound);
    }
    tangram.reset();
    isDrag = false;
}

void GamePlay::TangramRotate() {
    CreateUndoRedoData();
    if (Tangram* t = PieceAt(lastSelectIndex)) t->Rotate(kTurnStep);
}

eng::Vec2 GamePlay::Align(const Tangram& piece) {
    const int k = IndexOf(piece);
    const std::vector<eng::Vec2> corners = piece.GetVertsAbsPos(kCornerSimplify, {}, 1);
    const std::vector<eng::Vec2> verts = piece.GetVertsAbsPos(0, {}, 1);

    std::vector<eng::Vec2> own, others, placed;
    for (int j = 0; j < static_cast<int>(allVerts.size()); ++j) {
        auto& into = j == k ? own : others;
        into.insert(into.end(), allVerts[j].begin(), allVerts[j].end());
    }
    for (int j = 0; j < PieceCount(); ++j) {
        const Tangram* t = PieceAt(j);
        if (j == k || !t || t->IsStandby()) continue;
        auto v = t->GetVertsAbsPos(0, {}, 1);
        placed.insert(placed.end(), v.begin(), v.end());
    }
    std::vector<eng::Vec2> candidates = Tools::ShapeAlign(corners, own, alignCheckRange);
    for (const auto* set : {&others, &placed}) {
        auto more = Tools::ShapeAlign(corners, *set, alignCheckRange);
        candidates.insert(candidates.end(), more.begin(), more.end());
    }
    // Ties keep the collection order: own target, other targets, placed pieces.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](eng::Vec2 a, eng::Vec2 b) { return a.magnitude() < b.magnitude(); });
    // Corners shared by several targets and pieces give the same offset many times; an offset
    // refused once is refused again, so each is tried once. The placed pieces stay where they
    // are while the candidates are tried.
    // Offsets a hair apart often land on the same integer polygon, which is judged alike too.
    const PlacedPolygons placedNow = PlacedPolygonsNow();
    std::vector<eng::Vec2> tried;
    std::vector<ClipperLib::Path> judged;
    ClipperLib::Paths subject(1);
    for (eng::Vec2 o : candidates) {
        if (std::any_of(tried.begin(), tried.end(), [o](eng::Vec2 t) { return t.exactEqual(o); }))
            continue;
        tried.push_back(o);
        Tools::V2lToPolygon(verts, o, static_cast<float>(scale), subject[0]);
        if (std::find(judged.begin(), judged.end(), subject[0]) != judged.end()) continue;
        if (CheckPreViewProcess(subject, placedNow)) return o;
        judged.push_back(subject[0]);
    }
    return {};
}
