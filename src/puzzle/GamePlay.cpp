/*
 * Builds one tangram puzzle from a level and its outline, and keeps its scene objects through
 * handles. SetLevelData checks the records, clears the old puzzle, copies the new one and calls
 * BuildLevel, which makes pieces and targets, the silhouette, the tray layout and the colours;
 * later steps read positions and lists that earlier ones left behind. Pieces and targets lie in
 * two lists that share one index. RestartLevel returns the same puzzle to its start, while
 * ClearGameData destroys its objects and empties those lists.
 */
#include "puzzle/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/ColorPalettes.h"
#include "puzzle/ConvexSeparation.h"
#include "puzzle/InputController.h"
#include "puzzle/LevelContentCheck.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PolygonBounds.h"
#include "puzzle/PuzzleMaterials.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "puzzle/Tools.h"

namespace {

// Tray scale of a level's pieces: 0.7 from a level scale of 1 up, else scale × 7/8.
float trayScaleFor(float levelScale) { return levelScale >= 1 ? 0.7f : levelScale * 7 * 0.125f; }

// The record's points and triangles become the mesh (y negated), its center the position.
void ShapeDateToMeshData(const ShapeDate& data, TangramMesh& mesh, float zoom) {
    // The centre is used as given while the points below have y negated, which is why MakePieces
    // flips the centre's y before calling. With a zoom of 2, the point (4, 6) becomes the vertex
    // (2, -3). The zoom must not be zero.
    mesh.transform().localPosition = eng::Vec3(data.center / zoom, 0);
    auto verts = std::make_shared<std::vector<eng::Vec3>>();
    verts->reserve(data.points.size());
    for (const ShapePoint& p : data.points)
        verts->emplace_back(static_cast<float>(p.x / zoom), static_cast<float>(-(p.y / zoom)), 0);
    std::vector<int32_t> tris;
    tris.reserve(data.triangles.size() * 3);
    for (const Triangle& t : data.triangles)
        tris.insert(tris.end(), t.vertexes.begin(), t.vertexes.end());
    mesh.SetVertices(std::move(verts));
    mesh.SetTriangles(std::move(tris));
}

// The start turn of a piece: d steps of 45 degrees below 6, else 8 - d.
int startTurns(int32_t d) { return d < 6 ? d : 8 - d; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GamePlay::awake() {
    GameFacade* f = GameFacade::Instance();
    if (f && f->tangramPanel)
        rightUpPoint = f->tangramPanel;
    else if (eng::GameObject* panel = eng::Engine::get().findWithTag("TangramPanel"))
        rightUpPoint = panel->handle();
    // "LvPos" belongs to the play area, which is hidden while no puzzle is shown.
    eng::Transform* pos = rightUpPoint ? rightUpPoint->transform().find("LvPos") : nullptr;
    // Tried only when the panel is absent or has no such child; this search goes through the whole
    // engine by name.
    if (!pos)
        if (eng::GameObject* o = eng::Engine::get().find("LvPos")) pos = &o->transform();
    if (pos) {
        lvPos = pos->gameObject().handle();
        lvTangramsPvoit = pos->position();
    } else {
        eng::Log::error("GamePlay: no \"LvPos\" object; the silhouette is anchored at the origin");
    }
}

void GamePlay::onEnable() {
    eng::Log::info("GamePLay Enable");
    if (auto* input = gameObject().getComponent<InputController>()) input->setEnabled(true);
}

void GamePlay::onDisable() {
    eng::Log::info("GamePLay disable");
    if (auto* input = gameObject().getComponent<InputController>()) input->setEnabled(false);
}

void GamePlay::update() {
    // Holds once escapeTime is reached, so the final value may lie past it, by less than one
    // frame's delta.
    if (timeCount < escapeTime) timeCount += eng::Time::deltaTime();
}

void GamePlay::onImmediateDraw() {
    // AdjustShadowLine sets the mode to None, which stops the piece outlines here until another
    // mode is chosen.
    if (outlineDraw != OutlineDraw::Complate && outlineDraw != OutlineDraw::Inter) return;
    if (tutorial == TutorialType::Guide) return;
    for (int i = 0; i < PieceCount(); ++i)
        if (Tangram* t = PieceAt(i)) t->DrawOutLine();
}

// ---------------------------------------------------------------- reading

Tangram* GamePlay::PieceAt(int index) const {
    // Null covers an index out of range, an object that is gone and an object without the
    // component. The loops below that use the result unchecked rely on every listed piece still
    // being alive.
    if (index < 0 || index >= PieceCount()) return nullptr;
    eng::GameObject* o = tangrams[index].get();
    return o ? o->getComponent<Tangram>() : nullptr;
}

TangramShadow* GamePlay::TargetAt(int index) const {
    if (index < 0 || index >= static_cast<int>(tangramShadows.size())) return nullptr;
    eng::GameObject* o = tangramShadows[index].get();
    return o ? o->getComponent<TangramShadow>() : nullptr;
}

Tangram* GamePlay::CurrentPiece() const {
    eng::GameObject* o = tangram.get();
    return o ? o->getComponent<Tangram>() : nullptr;
}

int GamePlay::IndexOf(const Tangram& piece) const {
    // Compares objects rather than components; a ghost is a separate object and gives -1.
    for (int i = 0; i < PieceCount(); ++i)
        if (tangrams[i].get() == &piece.gameObject()) return i;
    return -1;
}

eng::Vec2 GamePlay::WorldPoint(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera the screen point comes back unchanged, so it is then not in world
    // units.
    return cam ? cam->screenToWorldPoint({screen, 0}).xy() : screen;
}

void GamePlay::PlaySound(const std::string& name) const {
    if (GameFacade* f = GameFacade::Instance()) f->PlaySound(name);
}

void GamePlay::SetBloomOff() const {
    if (GameFacade* f = GameFacade::Instance()) f->SetBloom(f->bloomOff);
}

// ---------------------------------------------------------------- set-up

const std::vector<eng::Handle<eng::GameObject>>& GamePlay::SetLevelData() {
    GameFacade* f = GameFacade::Instance();
    if (!f) {
        lastError = "no application root to read the puzzle from";
        eng::Log::error("GamePlay: " + lastError);
        return noPieces;
    }
    const std::string file = LevelFiles::LevelFileName(f->mode, f->level);
    // Both records are picked with the same number, so the level and outline lists must be in the
    // same order.
    const Level* level = LevelFiles::Pick(f->GetModeData(), f->lv);
    const Outline* outline = LevelFiles::Pick(f->GetOutlineData(), f->lv);
    if (!level || !outline) {
        lastError = "puzzle " + std::to_string(f->lv) + " is not in the loaded lists (" +
                    std::to_string(f->GetModeData().size()) + " levels, " +
                    std::to_string(f->GetOutlineData().size()) + " outlines)";
        eng::Log::error(file + ": " + lastError + "; the puzzle is refused");
        return noPieces;
    }
    return SetLevelData(*level, *outline, f->mode, f->level, f->lv);
}

const std::vector<eng::Handle<eng::GameObject>>& GamePlay::SetLevelData(const Level& level,
                                                                        const Outline& outline,
                                                                        ModeType mode, int pack,
                                                                        int number) {
    // Empty means the records passed. The check comes before anything is cleared, so a refused
    // puzzle leaves the one on show untouched, and the caller gets noPieces instead of the current
    // list.
    lastError = LevelContentCheck::Check(level, outline);
    if (!lastError.empty()) {
        eng::Log::error(LevelFiles::LevelFileName(mode, pack) + " puzzle " +
                        std::to_string(number) + ": " + lastError + "; the puzzle is refused");
        return noPieces;
    }
    // The silhouette is tested as well because it can exist without any pieces.
    if (!tangrams.empty() || tgShadow) ClearGameData();
    playMode = mode;
    playLevel = pack;
    playLv = number;
    isVictory = false;
    outlineDraw = OutlineDraw::Complate;
    // MakePieces flips centres and turns points inside lv, so it must work on a copy; otherwise
    // loading the same record again would flip and turn it a second time.
    lv = Tools::JSONDeepClone(level);
    sourceOutline = Tools::JSONDeepClone(outline);
    BuildLevel();
    return tangrams;
}

void GamePlay::BuildLevel() {
    // The screen may have moved the play area since the controller was made.
    if (eng::GameObject* pos = lvPos.get()) lvTangramsPvoit = pos->transform().position();
    // Needed before MakePieces, which divides every point and centre by it, and measured while the
    // points are still unturned.
    zoom = Tools::SelfAdaptionScal(lv.tangrams, shapeSize);
    if (!MakePieces()) return;
    for (int i = 0; i < PieceCount(); ++i) {
        // Taken before LayOutTray, so pos is where the level record puts the piece and not its
        // place in the tray.
        TangramData d;
        d.pos = PieceAt(i)->transform().position();
        d.vertices = PieceAt(i)->vertices;
        tangramData.push_back(std::move(d));
    }
    MakeSilhouette();
    // Moves the targets to their final place. FindEdgeCorners has to follow, since it compares
    // their world corners with the silhouette made just before.
    const std::vector<const TangramMesh*> targets = PlaceTargets();
    FindEdgeCorners(targets);
    LayOutTray();
    SetShadowOutline();
    SetTangramColor();
    SetError();
    SetShadowAreaError();
}

bool GamePlay::MakePieces() {
    eng::Engine& engine = eng::Engine::get();
    const float trayScale = trayScaleFor(lv.scale);
    for (size_t i = 0; i < lv.tangrams.size(); ++i) {
        eng::GameObject* targetObj = engine.instantiate(tangramShadowTemplate);
        eng::GameObject* pieceObj = engine.instantiate(tangramTemplate);
        auto* target = targetObj ? targetObj->getComponent<TangramShadow>() : nullptr;
        auto* piece = pieceObj ? pieceObj->getComponent<Tangram>() : nullptr;
        // The two new objects are not in the lists yet, so ClearGameData cannot reach them and
        // they are destroyed here. Pieces made in earlier rounds go with ClearGameData, and
        // SetLevelData then returns an empty list.
        if (!target || !piece) {
            eng::Log::error("GamePlay: the piece or target-shape template is missing");
            if (targetObj) engine.destroyImmediate(*targetObj);
            if (pieceObj) engine.destroyImmediate(*pieceObj);
            ClearGameData();
            lastError = "the piece templates are missing";
            return false;
        }
        piece->frozenScale = trayScale;
        // A reference, so the changes below stay in lv.
        ShapeDate& record = lv.tangrams[i];
        record.center.y = -record.center.y;
        // The target is built before the points are turned and the piece after, so the target
        // keeps the solved pose while the piece begins in its start pose.
        ShapeDateToMeshData(record, *target, zoom);
        // A value of 3 gives three turns, or 135 degrees; 6 gives two and 7 gives one. The list
        // must have an entry for every piece.
        const int turns = startTurns(lv.answRotateRef[i]);
        for (int k = 0; k < turns; ++k)
            for (ShapePoint& p : record.points) p.SetGoord(Tools::RotationMatrix(p.GetGoord(), 45));
        ShapeDateToMeshData(record, *piece, zoom);
        // The targets are measuring shapes; the silhouette shows the figure.
        if (auto* r = targetObj->getComponent<eng::MeshRenderer>()) r->visible = false;
        tangramShadows.push_back(targetObj->handle());
        tangrams.push_back(pieceObj->handle());
    }
    return true;
}

void GamePlay::MakeSilhouette() {
    outlines = Tools::JSONDeepClone(sourceOutline);
    eng::GameObject* silhouette = eng::Engine::get().instantiate(tangramShadowTemplate);
    if (auto* mesh = silhouette ? silhouette->getComponent<TangramShadow>() : nullptr) {
        // The figure has a zoom of its own, measured from its shadow shape; the pieces' zoom is
        // not used here.
        const float z2 = Tools::SelfAdaptionScal({outlines.shadows}, shapeSize);
        ShapeDateToMeshData(outlines.shadows, *mesh, z2);
        // Replaces the position ShapeDateToMeshData took from the record's centre.
        silhouette->transform().localPosition = lvTangramsPvoit;
        silhouette->name = "tgShadow";
        tgShadow = silhouette->handle();
    }
    // Runs even when no silhouette could be made, so outlines is in world units either way.
    MoveOutlineIntoWorld(outlines);
}

std::vector<const TangramMesh*> GamePlay::PlaceTargets() {
    checkVerts.clear();
    for (size_t i = 0; i < tangramShadows.size(); ++i) {
        auto v = TargetAt(static_cast<int>(i))->GetVertsAbsPos(0, {}, 1);
        checkVerts.insert(checkVerts.end(), v.begin(), v.end());
    }
    cvs = checkVerts;
    const CentredRect r = Tools::ShapeRect(checkVerts);
    // Centres the box around all targets on the play area's anchor: a box centre of (1, 2) and an
    // anchor of (0, 5) give a shift of (-1, 3). One shift for all keeps the targets' places
    // relative to each other. checkVerts was gathered before the move and holds the corners from
    // before it.
    const eng::Vec2 shift = lvTangramsPvoit.xy() - r.position;
    std::vector<const TangramMesh*> targets;
    for (size_t i = 0; i < tangramShadows.size(); ++i) {
        TangramShadow* t = TargetAt(static_cast<int>(i));
        t->transform().translate({shift, kTargetDepth});
        tangramShadowPos.push_back(t->Position2D());
        targets.push_back(t);
    }
    // Made after the shift, so the clip polygons match the targets' final places. Their bounds and
    // convex flags are worked out once here and share the polygons' index; the flags matter
    // because Apart and CommonArea accept convex shapes only.
    shadowClips = Tools::TangramMeshToPolygons(targets, static_cast<float>(scale));
    shadowClipBounds.clear();
    shadowClipConvex.clear();
    for (const auto& clip : shadowClips) {
        shadowClipBounds.push_back(PolygonBounds::Of(clip));
        shadowClipConvex.push_back(ConvexSeparation::IsConvex(clip));
    }
    return targets;
}

void GamePlay::FindEdgeCorners(const std::vector<const TangramMesh*>& targets) {
    allVerts.clear();
    std::vector<eng::Vec2> edge;
    if (auto* s = tgShadow ? tgShadow->getComponent<TangramShadow>() : nullptr)
        edge = s->GetVertsAbsPos(0, {}, 1);
    for (const TangramMesh* t : targets) {
        std::vector<eng::Vec2> onEdge;
        for (eng::Vec2 v : t->GetVertsAbsPos(0, {}, 1)) {
            // Walks the silhouette's corners as a closed ring, with prev starting at the last one
            // so that the closing edge is included. For an empty ring the size minus one wraps
            // round, but the loop body never runs.
            for (size_t e = 0, prev = edge.size() - 1; e < edge.size(); prev = e++) {
                float d = static_cast<float>(
                    Tools::pointToLine(edge[prev].x, edge[prev].y, edge[e].x, edge[e].y, v.x, v.y));
                if (d < kOutlineCornerDistance) {
                    onEdge.push_back(v);
                    // A corner of the silhouette lies near two edges; stopping at the first keeps
                    // it from being listed twice.
                    break;
                }
            }
        }
        // Added even when empty, so that allVerts keeps the same index as the targets.
        allVerts.push_back(std::move(onEdge));
    }
}

// Changes the coordinates in place, so it must get a fresh copy of sourceOutline; a second call on
// the same outline would scale it again. With z2 at 2 and the anchor at y 5, an outline y of 4
// becomes 5 - 4 / 2 = 3.
void GamePlay::MoveOutlineIntoWorld(Outline& outline) const {
    const float z2 = Tools::SelfAdaptionScal({outline.shadows}, shapeSize);
    for (Map& map : outline.outlines)
        for (Vert& v : map.verts) v.coord = {v.coord.x / z2, lvTangramsPvoit.y - v.coord.y / z2};
}

void GamePlay::LayOutTray() {
    const size_t n = tangrams.size();
    std::vector<eng::Vec2> p = lv.topicPos;
    // With fewer positions than pieces the whole list is replaced by a grid, five to a row: piece
    // 0 gets (0.2, 0.2), piece 4 gets (0, 0.2) and piece 5 starts the next row at (0.2, 0.4).
    if (p.size() < n) {
        p.clear();
        for (size_t i = 0; i < n; ++i)
            p.emplace_back(static_cast<float>((i + 1) % 5) * 0.2f,
                           static_cast<float>(i / 5 + 1) * 0.2f);
    }
    const float w = tangramPanelSize.x, h = tangramPanelSize.y;
    eng::GameObject* anchor = rightUpPoint.get();
    const eng::Vec3 anchorPos = anchor ? anchor->transform().position() : eng::Vec3{};
    std::vector<eng::Vec2> trayVerts;
    for (size_t i = 0; i < n; ++i) {
        Tangram* t = PieceAt(static_cast<int>(i));
        // Positions are fractions of the panel, with y growing downwards: at width 10, an x of 0.2
        // gives 2 - 5 - 0.2 = -3.2. The depth grows by 0.1 per piece, so no two pieces share one.
        const eng::Vec3 at{w * p[i].x - w * 0.5f - 0.2f, 0.2f - h * p[i].y,
                           anchorPos.z - 2 + static_cast<float>(i) * 0.1f};
        t->transform().localPosition = at;
        t->SetOriginPos(at);
        // Measured at the tray scale, the size the pieces have while they rest there, and not at
        // full size.
        auto v = t->GetVertsAbsPos(0, {}, t->frozenScale);
        trayVerts.insert(trayVerts.end(), v.begin(), v.end());
    }
    const CentredRect r = Tools::ShapeRect(trayVerts);
    // Centres the group as a whole on the panel. The origins set in the first loop predate this
    // move and so are stored again.
    const eng::Vec2 shift = anchorPos.xy() - r.position;
    for (size_t i = 0; i < n; ++i) {
        Tangram* t = PieceAt(static_cast<int>(i));
        t->Move(shift);
        t->SetOriginPos(t->transform().position());
    }
}

// ---------------------------------------------------------------- clear, retry, reset

void GamePlay::ClearGameData() {
    // Drops the scene objects and the lists made from them; lv and sourceOutline are left alone.
    // Objects that are already gone are skipped, because their handles give null.
    eng::Engine& engine = eng::Engine::get();
    DestroyGhost(false);
    DestroyWalkerMng();
    for (auto& list : {&tangrams, &tangramShadows})
        for (auto& h : *list)
            if (eng::GameObject* o = h.get()) engine.destroyImmediate(*o);
    if (eng::GameObject* s = tgShadow.get()) engine.destroyImmediate(*s);
    tgShadow.reset();
    tangram.reset();
    isDrag = false;
    tangrams.clear();
    tangramShadows.clear();
    checkVerts.clear();
    tangramShadowPos.clear();
    tangramData.clear();
    allVerts.clear();
    shadowClips.clear();
    shadowClipBounds.clear();
    shadowClipConvex.clear();
    SetBloomOff();
}

void GamePlay::DestroyGhost(bool log) {
    if (eng::GameObject* g = preViewShadow.get()) {
        if (log) eng::Log::info("Destroy(preViewShadow)");
        // Uses destroy and not destroyImmediate; the handle is reset straight away, so the
        // controller no longer reaches the old ghost whenever the engine removes it.
        eng::Engine::get().destroy(*g);
    }
    preViewShadow.reset();
}

void GamePlay::DestroyWalkerMng() {
    // Immediately: the manager walks the controller's own outline copy.
    if (eng::GameObject* w = walkerMng.get()) eng::Engine::get().destroyImmediate(*w);
    walkerMng.reset();
}

void GamePlay::ReTry(float /*speed*/) { RestartLevel(true); }

void GamePlay::ReSet() { RestartLevel(false); }

void GamePlay::RestartLevel(bool animate) {
    // The walker manager goes first: it walks the outline copy replaced below.
    DestroyWalkerMng();
    DestroyGhost(false);
    tangram.reset();
    isDrag = false;
    // Copied afresh from the source because the outline in use has already been scaled and moved
    // in place.
    outlines = Tools::JSONDeepClone(sourceOutline);
    MoveOutlineIntoWorld(outlines);
    for (int i = 0; i < PieceCount(); ++i) {
        Tangram* t = PieceAt(i);
        if (animate)
            t->Frozen(0);
        else
            t->FrozenNoAnim();
        // Brings the angle to zero, so a piece at 135 is turned by -135. Zero is the start pose,
        // not the solved one: MakePieces put the start turns into the points themselves.
        t->RotateNoAnim(-t->rotateAngle);
    }
    isVictory = false;
    SetBloomOff();
    AdjustShadowLine("PureColor");
    // Must follow AdjustShadowLine, which has just set the mode to None. Without animation the
    // mode stays None and the pieces draw no outline.
    if (animate) outlineDraw = OutlineDraw::Complate;
}

// More than a setter: every piece is also sent through Frozen and turned back to angle zero.
void GamePlay::SetOutlineDraw(OutlineDraw draw) {
    outlineDraw = draw;
    for (int i = 0; i < PieceCount(); ++i) {
        Tangram* t = PieceAt(i);
        t->Frozen(1000);
        t->Rotate(-t->rotateAngle);
    }
}

void GamePlay::AdjustShadowLine(const std::string& materialPath) {
    // Happens before the silhouette is looked up, so the mode changes even when there is none.
    outlineDraw = OutlineDraw::None;
    eng::GameObject* s = tgShadow.get();
    if (!s) return;
    eng::MaterialRef m = PuzzleMaterials::Load("Materials/" + materialPath);
    for (auto* line : s->getComponentsInChildren<eng::LineRenderer>(true)) line->material = m;
    // Reaches direct children only; the silhouette's own mesh renderer keeps its material.
    for (eng::Transform* child : s->transform().children())
        if (auto* r = child->gameObject().getComponent<eng::MeshRenderer>()) r->material = m;
}

// Replaces the snapshot taken in BuildLevel with the pieces' present state, this time with their
// scale, in the order of the piece list.
void GamePlay::CreateUndoRedoData() {
    tangramData.clear();
    for (int i = 0; i < PieceCount(); ++i) {
        Tangram* t = PieceAt(i);
        TangramData d;
        d.pos = t->transform().position();
        d.scale = t->scale;
        d.vertices = t->vertices;
        tangramData.push_back(std::move(d));
    }
}

// ---------------------------------------------------------------- colours

void GamePlay::SetTangramColor() {
    SetTangramColor(Tools::GradientColor(PieceCount(), colorPaletteIndex, startIndex));
}

void GamePlay::SetTangramColor(std::vector<eng::Color> cols) {
    for (int i = 0; i < PieceCount(); ++i) {
        // Also keeps the random pick below from being asked for an index into an empty list.
        if (cols.empty()) {
            eng::Log::warning("GamePlay: more pieces than colours; piece " + std::to_string(i) +
                              " keeps its colour");
            continue;
        }
        int pick = eng::Random::range(0, static_cast<int>(cols.size()));
        PieceAt(i)->SetColor(cols[pick]);
        // Each entry is used once. The list is taken by value, so the caller's copy keeps its
        // colours; with seven pieces and five colours, the last two pieces keep what they had.
        cols.erase(cols.begin() + pick);
    }
}

std::vector<eng::Color> GamePlay::GetColors(int colSys, int start, int colCount) const {
    eng::Log::info(std::to_string(colSys) + "     " + std::to_string(start) + "     " +
                   std::to_string(colCount));
    std::vector<eng::Color> out;
    const auto& palettes = ColorPalettes::gradientHex;
    if (colCount <= 0 || colorPaletteIndex < 0 ||
        colorPaletteIndex >= static_cast<int>(palettes.size()))
        return out;
    const auto& palette = palettes[colorPaletteIndex];
    for (int k = 0; k < colCount; ++k) {
        const int i = start + k;
        // The run ends at the palette's last shade and does not wrap: from a start of 12, a
        // request for seven colours yields shades 12, 13 and 14. A negative start yields none.
        if (i < 0 || i >= static_cast<int>(palette.size())) break;
        out.push_back(Tools::HexToColor(palette[i]));
    }
    return out;
}

void GamePlay::ChangeColSys() {
    colorPaletteIndex = eng::Random::range(0, static_cast<int>(ColorPalettes::gradientHex.size()));
    // startIndex is kept, so the new palette is entered at the same shade.
    SetTangramColor(GetColors(colorPaletteIndex, startIndex, PieceCount()));
}

void GamePlay::ChangeStartIndex() {
    const int length = static_cast<int>(ColorPalettes::gradientHex[0].size());
    // Leaves room for a full run: seven pieces and fifteen shades give a bound of 8, and a start
    // below that ends at shade 13 at the latest. The max stops the bound from turning negative
    // when there are more pieces than shades.
    startIndex = eng::Random::range(0, std::max(length - PieceCount(), 0));
    SetTangramColor(GetColors(colorPaletteIndex, startIndex, PieceCount()));
}
