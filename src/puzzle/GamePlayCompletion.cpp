// The play controller's fit test, tolerances, silhouette outline decoration, completion rule
// and completion sequence.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/render/LineRenderer.h"
#include "outline/OutlineWalkerMng.h"
#include "puzzle/ConvexSeparation.h"
#include "puzzle/DataTransformTools.h"
#include "puzzle/GamePlay.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"
#include "storage/PlayerFabsDefine.h"
#include "tutorial/SpriteShape.h"

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Rounds to the given number of decimals, halves to even.
float roundTo(float v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * f) / f);
}

// The sound depth behind the silhouette's decoration objects.
constexpr float kDecorationDepth = 0.5f;
constexpr float kThumbnailEnlarge = 1.04f;

// The fit test's areas worked out directly agree with Clipper's, which rounds corners to whole
// units and sums in floats, to a few millionths of a world unit squared (2.8e-6 at most over the
// snap-search test's puzzles); one within this of its tolerance is a close call, left to Clipper.
constexpr double kCloseCall = 1e-4;

enum class Verdict { Passes, Fails, CloseCall };

// An area that is not a number (see ConvexSeparation::CommonArea) is a close call too.
Verdict Judge(double area, float tolerance) {
    if (area > static_cast<double>(tolerance) + kCloseCall) return Verdict::Fails;
    if (area < static_cast<double>(tolerance) - kCloseCall) return Verdict::Passes;
    return Verdict::CloseCall;
}

// How much of a convex piece lies outside the silhouette's convex targets, judged from the areas
// worked out directly; a close call when a target near it is not convex. Each target only takes
// area off what lies outside, so once little enough is left the piece is in.
Verdict InsideDirectly(const ClipperLib::Path& piece, const PolygonBounds& pieceBounds,
                       const ClipperLib::Paths& targets, const std::vector<PolygonBounds>& bounds,
                       const std::vector<bool>& convex, double unitArea, float tolerance) {
    double outside = std::fabs(ClipperLib::Area(piece)) / unitArea;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i < bounds.size() && !pieceBounds.Overlaps(bounds[i])) continue;
        if (i >= convex.size() || !convex[i]) return Verdict::CloseCall;
        outside -= ConvexSeparation::CommonArea(piece, targets[i]) / unitArea;
        if (Judge(outside, tolerance) == Verdict::Passes) return Verdict::Passes;
    }
    return Judge(outside, tolerance);
}

// How much a convex piece overlaps the convex placed pieces `near` names, judged from the areas
// worked out directly. Clipper measures it against all of them at once; they may overlap each
// other a little, so its answer lies between the largest single overlap and their sum.
Verdict ClearDirectly(const ClipperLib::Path& piece, const std::vector<ClipperLib::Path>& placed,
                      const std::vector<size_t>& near, double unitArea, float tolerance,
                      float& overlap) {
    double sum = 0, largest = 0;
    for (size_t i : near) {
        const double common = ConvexSeparation::CommonArea(piece, placed[i]) / unitArea;
        sum += common;
        largest = std::max(largest, common);
        if (Judge(largest, tolerance) == Verdict::Fails) {
            overlap = static_cast<float>(largest);
            return Verdict::Fails;
        }
    }
    if (Judge(sum, tolerance) == Verdict::Passes) {
        overlap = static_cast<float>(sum);
        return Verdict::Passes;
    }
    return Verdict::CloseCall;
}

}  // namespace

// ---------------------------------------------------------------- fit test

std::vector<const TangramMesh*> GamePlay::PlacedPiecesExcept(const Tangram* except) const {
    std::vector<const TangramMesh*> out;
    for (int i = 0; i < PieceCount(); ++i) {
        const Tangram* t = PieceAt(i);
        if (t && t != except && !t->IsStandby()) out.push_back(t);
    }
    return out;
}

GamePlay::PlacedPolygons GamePlay::PlacedPolygonsNow() const {
    PlacedPolygons out;
    // With no current piece there are none.
    const Tangram* current = CurrentPiece();
    if (!current) return out;
    const float s = static_cast<float>(scale);
    for (const TangramMesh* t : PlacedPiecesExcept(current)) {
        out.paths.push_back(Tools::V2lToPolygon(t->GetVertsAbsPos(0, {}, 1), s));
        out.bounds.push_back(PolygonBounds::Of(out.paths.back()));
        out.convex.push_back(ConvexSeparation::IsConvex(out.paths.back()));
    }
    return out;
}

bool GamePlay::CheckPreViewProcess(const ClipperLib::Paths& subjects) {
    return CheckPreViewProcess(subjects, PlacedPolygonsNow());
}

bool GamePlay::CheckPreViewProcess(const ClipperLib::Paths& subjects,
                                   const PlacedPolygons& placedPieces) {
    if (subjects.empty()) return false;
    const float s = static_cast<float>(scale);
    const double unitArea = static_cast<double>(s) * static_cast<double>(s);
    const PolygonBounds bounds = PolygonBounds::Of(subjects);
    bool convexSubjects = true;
    for (const auto& p : subjects) convexSubjects = convexSubjects && ConvexSeparation::IsConvex(p);
    // Convex subjects let Clipper runs whose result would be empty be skipped.
    auto apart = [&](const ClipperLib::Path& other, bool otherConvex) {
        if (!convexSubjects || !otherConvex) return false;
        for (const auto& p : subjects)
            if (!ConvexSeparation::Apart(p, other)) return false;
        return true;
    };
    // One convex piece against convex targets and pieces: the common areas are worked out
    // directly. They differ from Clipper's by far less than kCloseCall, so a verdict that clear
    // of its tolerance is the one Clipper gives; closer calls are left to Clipper.
    const bool direct = subjects.size() == 1 && convexSubjects;

    // Inside the silhouette: hardly any of the piece's area lies outside every target.
    Verdict inside = direct ? InsideDirectly(subjects[0], bounds, shadowClips, shadowClipBounds,
                                             shadowClipConvex, unitArea, areaError)
                            : Verdict::CloseCall;
    if (inside == Verdict::CloseCall) {
        float a = Tools::PolygonArea(Tools::PolygonToV2L(subjects[0], s));
        ClipperLib::Paths result;
        for (size_t i = 0; i < shadowClips.size(); ++i) {
            // Boxes apart: no common area, and no Clipper run needed to know it.
            if (i < shadowClipBounds.size() && !bounds.Overlaps(shadowClipBounds[i])) continue;
            if (i < shadowClipConvex.size() && apart(shadowClips[i], shadowClipConvex[i])) continue;
            if (Tools::ClipIntersection(subjects, {shadowClips[i]}, result))
                a -= Tools::PolygonsArea(result, s);
            else
                eng::Log::error("阴影图形出错。。。");
        }
        inside = a > areaError ? Verdict::Fails : Verdict::Passes;
    }
    if (inside == Verdict::Fails) return false;

    // Overlap with the pieces already out of the tray whose boxes meet the piece's.
    std::vector<size_t> near;
    for (size_t i = 0; i < placedPieces.paths.size(); ++i)
        if (bounds.Overlaps(placedPieces.bounds[i])) near.push_back(i);
    const bool allConvex =
        std::all_of(near.begin(), near.end(), [&](size_t i) { return placedPieces.convex[i]; });
    float overlap = 0;
    Verdict free = near.empty() ? Verdict::Passes : Verdict::CloseCall;
    if (free == Verdict::CloseCall && direct && allConvex)
        free =
            ClearDirectly(subjects[0], placedPieces.paths, near, unitArea, preViewError, overlap);
    if (free == Verdict::CloseCall && std::all_of(near.begin(), near.end(), [&](size_t i) {
            return apart(placedPieces.paths[i], placedPieces.convex[i]);
        }))
        free = Verdict::Passes;
    if (free == Verdict::CloseCall) {
        ClipperLib::Paths placed, result;
        for (size_t i : near) placed.push_back(placedPieces.paths[i]);
        if (!Tools::ClipIntersection(subjects, placed, result)) {
            eng::Log::error("Tangram Error。。。");
            return true;
        }
        overlap = Tools::PolygonsArea(result, s);
        free = overlap > preViewError ? Verdict::Fails : Verdict::Passes;
    }
    // A line for every candidate of every snap search: debug lines, put together only when
    // someone reads them.
    if (eng::Log::wanted(eng::LogLevel::Debug))
        eng::Log::debug(
            (free == Verdict::Fails ? "OverLap With Tangram:" : "Not overLap With Tangram:") +
            number(overlap));
    return free != Verdict::Fails;
}

bool GamePlay::CheckPreView(const std::vector<std::vector<eng::Vec2>>& vs) {
    return CheckPreViewProcess(Tools::V2llToPolygons(vs, static_cast<float>(scale)));
}

bool GamePlay::CheckPreView(const TangramMesh& pvShadow) {
    return CheckPreViewProcess(
        Tools::TangramMeshToPolygons({&pvShadow}, static_cast<float>(scale)));
}

bool GamePlay::CheckVictory() const {
    if (tangrams.empty()) return false;
    for (int i = 0; i < PieceCount(); ++i) {
        const Tangram* t = PieceAt(i);
        if (!t || t->IsStandby() || t->GetState() == TangramState::Frozening) return false;
    }
    return true;
}

// ---------------------------------------------------------------- tolerances

void GamePlay::SetError() {
    const float s = static_cast<float>(scale);
    float largest = 0;
    ClipperLib::Paths result;
    for (size_t i = 0; i < shadowClips.size(); ++i) {
        float sum = 0;
        for (size_t j = 0; j < shadowClips.size(); ++j) {
            if (j == i || !shadowClipBounds[i].Overlaps(shadowClipBounds[j])) continue;
            if (Tools::ClipIntersection({shadowClips[i]}, {shadowClips[j]}, result))
                sum += Tools::PolygonsArea(result, s);
        }
        if (sum > largest) {
            eng::Log::info(std::to_string(i) + "      " + number(largest) + "->" + number(sum));
            largest = sum;
        }
    }
    const AreaError& table = AreaTable();
    preViewError = largest + AreaError::Entry(table.tArea, playLevel, playLv).value_or(0.0f);
}

const AreaError& GamePlay::AreaTable() const {
    static const AreaError kNone;
    if (areaTable) return *areaTable;
    if (ImgLoador* loader = ImgLoador::Instance()) return loader->areaError;
    return kNone;
}

void GamePlay::SetShadowAreaError() {
    const AreaError& table = AreaTable();
    areaError = AreaError::Entry(table.shadowArea, playLevel, playLv).value_or(0.0f);
}

void GamePlay::AreaSub() { areaError = roundTo(areaError - 0.001f, 4); }
void GamePlay::AreaAdd() { areaError = roundTo(areaError + 0.001f, 4); }
void GamePlay::TSub() { preViewError = roundTo(preViewError - 0.001f, 6); }
void GamePlay::TAdd() { preViewError = roundTo(preViewError + 0.001f, 6); }

// ---------------------------------------------------------------- silhouette decoration

std::vector<std::vector<eng::Vec2>> GamePlay::GetOutline(const std::vector<Map>& maps) const {
    std::vector<std::vector<eng::Vec2>> lines;
    std::vector<eng::Vec2> current;
    int32_t start = -1;
    for (const Map& map : maps) {
        auto at = [&](int32_t id) {
            return id >= 0 && id < static_cast<int32_t>(map.verts.size()) ? map.verts[id].coord
                                                                          : eng::Vec2{};
        };
        for (const Segment& seg : map.Segs) {
            if (current.empty()) {
                start = seg.startVertID;
                current.push_back(at(start));
            }
            if (seg.endVertID == start) {
                lines.push_back(std::move(current));
                current.clear();
            } else {
                current.push_back(at(seg.endVertID));
            }
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

void GamePlay::SetShadowOutline() {
    eng::GameObject* silhouette = tgShadow.get();
    if (!silhouette) return;
    eng::Engine& engine = eng::Engine::get();
    auto adopt = [&](eng::GameObject& o) {
        o.transform().setParent(&silhouette->transform(), true);
        o.transform().localPosition.z += kDecorationDepth;
    };
    auto spline = [&](const std::vector<eng::Vec2>& points, const std::string& name) {
        if (shapeSpriteTemplate.empty() || !engine.hasTemplate(shapeSpriteTemplate)) return;
        eng::GameObject* o = engine.instantiate(shapeSpriteTemplate);
        if (!o) return;
        if (!name.empty()) o->name = name;
        if (auto* shape = o->getComponent<SpriteShape>()) shape->SetVerts(points);
        o->transform().localScale = {1, 1, 1};
        adopt(*o);
    };

    const std::vector<std::vector<eng::Vec2>> lines = GetOutline(outlines.outlines);
    for (size_t i = 0; i < lines.size(); ++i) spline(lines[i], "cornerLine" + std::to_string(i));

    const float s = static_cast<float>(scale);
    ClipperLib::Paths clip;
    if (const Tangram* first = PieceAt(0)) clip = Tools::TangramMeshToPolygons({first}, s);
    ClipperLib::Paths figure, round, square;
    Tools::ClipDifference(Tools::V2llToPolygons(lines, s), clip, figure);
    Tools::OffsetPolygons(figure, nudOffset, ClipperLib::jtRound, round);
    Tools::OffsetPolygons(figure, nudOffset, ClipperLib::jtSquare, square);
    for (size_t i = 0; i < round.size(); ++i) {
        eng::GameObject& line = Tools::CreateLineRender(Tools::PolygonToV2L(round[i], s), material,
                                                        4, PuzzleLayers::kTangram);
        line.name = "Line" + std::to_string(i);
        adopt(line);
    }
    for (const auto& polygon : square) spline(Tools::PolygonToV2L(polygon, s), "");
}

// ---------------------------------------------------------------- completion

void GamePlay::RunCompletion() {
    GameFacade* f = GameFacade::Instance();
    if (f) ++f->passLvCount;
    CreateLvThumbnail();
    const std::string& mode = ModeTypeName(playMode);
    const bool passedBefore = PlayerFabsDefine::GetLvKey(mode, playLevel, playLv, -1) == 1;
    if (f) f->isPassNewLv = !passedBefore;
    PlayerFabsDefine::SetLvKey(mode, playLevel, playLv, 1);
    GameOver();
}

void GamePlay::GameOver() {
    isVictory = true;
    for (int i = 0; i < PieceCount(); ++i)
        PieceAt(i)->transform().localPosition.z = kSolvedPieceDepth;
    eng::HostBridge::current().call("StartShock",
                                    {std::vector<int64_t>{1, 20}, static_cast<int32_t>(-1)});
    GameFacade* f = GameFacade::Instance();
    // The game screen's controls rest while the outline is walked. A puzzle played without
    // the screens (the desktop play mode) has none to freeze.
    if (f && f->HasPanel(UIPanelType::Game)) f->FrozenPanel(UIPanelType::Game);
    CreateOutlineWalker();
    gameObject().sendMessage("StopGuide");
    gameObject().sendMessage("ClearPreview");
    eng::Log::info("PassLvCount : " + std::to_string(f ? f->passLvCount : 0));
}

void GamePlay::CreateOutlineWalker() {
    if (GameFacade* f = GameFacade::Instance()) f->SetBloom(f->bloomNomarl);
    DestroyWalkerMng();
    eng::GameObject* mng = outlineWalkerMngTemplate.empty()
                               ? nullptr
                               : eng::Engine::get().instantiate(outlineWalkerMngTemplate);
    if (!mng) {
        eng::Log::error("GamePlay: no walker manager template \"" + outlineWalkerMngTemplate +
                        "\"; the outline is not walked");
        return;
    }
    mng->transform().localPosition.z += kWalkerMngDepth;
    walkerMng = mng->handle();
    if (auto* walk = mng->getComponent<OutlineWalkerMng>()) walk->SetMaps(outlines.outlines);
}

void GamePlay::LvThumbnailShapes(std::vector<ShapeDate>& shapes,
                                 std::vector<eng::Color>& colors) const {
    shapes.clear();
    colors.clear();
    for (int i = 0; i < PieceCount(); ++i) {
        const Tangram* t = PieceAt(i);
        ShapeDate d = DataTransformTools::MeshDataToShapeData(*t);
        const eng::Vec2 p = t->Position2D();
        d.center = {p.x, -p.y};
        for (ShapePoint& sp : d.points) {
            sp.x *= kThumbnailEnlarge;
            sp.y *= kThumbnailEnlarge;
        }
        shapes.push_back(std::move(d));
        colors.push_back(t->color);
    }
}

void GamePlay::CreateLvThumbnail() {
    std::vector<ShapeDate> shapes;
    std::vector<eng::Color> colors;
    LvThumbnailShapes(shapes, colors);
    if (ImgLoador* loader = ImgLoador::Instance())
        loader->CreateColorThumbnaill(shapes, colors, playMode, playLevel, playLv);
}
