#pragma once
#include <optional>
// The play controller: lays a level out (silhouette above, tray below), handles the finger,
// snaps dropped pieces, judges whether a piece fits and when the level is solved, and runs the
// completion sequence. It lives on the game screen's object beside the input dispatcher.
//
// A level lives from SetLevelData to the next ClearGameData. The controller works on deep
// copies of the level and outline records; the game manager's lists are never changed.
#include <cstdint>
#include <polyclipping/clipper.hpp>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "puzzle/InputHandler.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"
#include "puzzle/PolygonBounds.h"

namespace eng {
class GameObject;
}
class Tangram;
class TangramMesh;
class TangramShadow;

class GamePlay : public eng::Component, public InputHandler {
public:
    static inline const std::string kTangramTemplate = "Prefabs/Tangram";
    static inline const std::string kTangramShadowTemplate = "Prefabs/TangramShadow";
    static inline const std::string kPutSound = "put";
    static inline const std::string kResetSound = "reset";
    // A piece released this close to its own target lands exactly on it.
    static constexpr float kExactSnapDistance = 0.1f;
    // Target-shape corners this close to the silhouette's edge attract (world units).
    static constexpr float kOutlineCornerDistance = 0.05f;
    // Depths: targets behind everything, solved pieces, the walker manager.
    static constexpr float kTargetDepth = 109.5f;
    static constexpr float kSolvedPieceDepth = 85.0f;
    static constexpr float kWalkerMngDepth = 86.0f;
    static constexpr float kGhostDepth = 18.0f;

    // ---- scene values (set by the play-area builder)
    std::string tangramTemplate = kTangramTemplate;
    std::string tangramShadowTemplate = kTangramShadowTemplate;
    std::string outlineWalkerMngTemplate;
    std::string shapeSpriteTemplate;
    eng::MaterialRef material;  // the silhouette's outline lines

    // ---- the level: the records it was laid out from and the objects made for it
    Level lv;
    Outline outlines;
    std::vector<eng::Handle<eng::GameObject>> tangrams;        // the pieces, in level order
    std::vector<eng::Handle<eng::GameObject>> tangramShadows;  // their targets, in level order
    eng::Handle<eng::GameObject> tgShadow;                     // the silhouette
    std::vector<TangramData> tangramData;  // a snapshot of every piece (CreateUndoRedoData)

    // ---- layout: where the silhouette and the tray sit and how large the figure is drawn
    eng::Vec3 lvTangramsPvoit;                  // silhouette anchor ("LvPos")
    eng::Handle<eng::GameObject> rightUpPoint;  // tray anchor
    float zoom = 1;
    float shapeSize = 50;
    eng::Vec2 tangramPanelSize{10, 4.8f};

    // ---- the targets as laid out: what snapping and the fit test measure against
    std::vector<eng::Vec2> tangramShadowPos;
    std::vector<eng::Vec2> checkVerts;  // every target's corners
    std::vector<eng::Vec2> cvs;
    ClipperLib::Paths shadowClips;  // the targets as clip polygons, at `scale`
    // Per target, its corners on the silhouette's edge: they attract a dropped piece.
    std::vector<std::vector<eng::Vec2>> allVerts;

    // ---- touch state
    eng::Handle<eng::GameObject> tangram;        // the piece under the finger
    eng::Handle<eng::GameObject> preViewShadow;  // the ghost where a dropped piece would snap
    bool isDrag = false;
    bool isSpin = false;
    int32_t lastSelectIndex = -1;
    eng::Vec2 mPos;
    eng::Vec2 lastFameMP;
    float timeCount = 0;
    eng::Vec2 offset;  // the last snap offset
    bool undoRecord = false;
    float defualtRotateAngle = -45;

    // ---- tolerances: of the finger, the snap search and the fit test
    float moveActive = 0.05f;     // world units the finger moves before a drag begins
    float escapeTime = 0.1f;      // seconds a dragged piece rests before its preview shows
    float alignCheckRange = 1;    // the snap search's reach, in world units
    float preViewError = 0.002f;  // the fit test's area tolerances, set per level
    float areaError = 0.002f;
    int32_t scale = 1000000;  // world units to the clip polygons' integers

    // ---- the tutorial's guide
    TutorialType tutorial = TutorialType::None;
    int32_t guidingIndex = -1;
    GuideType curGuideType = GuideType::None;

    // ---- colours
    int32_t colorPaletteIndex = 0;
    int32_t startIndex = 0;

    // ---- completion
    bool isVictory = false;
    OutlineDraw outlineDraw = OutlineDraw::None;
    eng::Handle<eng::GameObject> walkerMng;
    float nudOffset = 1;  // how far the solved outline is drawn outside the figure

    // ---- lifecycle
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onImmediateDraw() override;

    // ---- level set-up, clear, retry (GamePlay.cpp)
    // Lays out puzzle lv of the game manager's lists for the root's mode and pack. Bad content
    // (missing entries, empty shapes, values that are not numbers) is logged and refused: the
    // result is then empty and nothing is built.
    const std::vector<eng::Handle<eng::GameObject>>& SetLevelData();
    // The same for records given directly (tools and tests); mode, level and lv name them.
    const std::vector<eng::Handle<eng::GameObject>>& SetLevelData(const Level& level,
                                                                  const Outline& outline,
                                                                  ModeType mode, int pack,
                                                                  int number);
    void ClearGameData();
    void ReTry(float speed = 0);
    void ReSet();
    void SetOutlineDraw(OutlineDraw draw);
    void AdjustShadowLine(const std::string& materialPath);
    void SetTangramColor();
    void SetTangramColor(std::vector<eng::Color> cols);
    std::vector<eng::Color> GetColors(int colSys, int startIndex, int colCount) const;
    void ChangeColSys();
    void ChangeStartIndex();
    void SetGuide(TutorialType type) { tutorial = type; }
    void SetGuidingStep(int index, GuideType type) {
        guidingIndex = index;
        curGuideType = type;
    }
    // Replaces tangramData with a snapshot of every piece (its live vertex list).
    void CreateUndoRedoData();

    // ---- touches and snapping (GamePlayTouch.cpp)
    void HandleTouchDown(eng::Vec2 touch) override;
    void HandleTouchMove(eng::Vec2 touch) override;
    void HandleTouchUp(eng::Vec2 touch) override;
    // Turns the piece released last by 45 degrees (clockwise on screen).
    void TangramRotate();
    // The snap offset for the piece, or zero when no candidate fits.
    eng::Vec2 Align(const Tangram& piece);
    // The piece a touch at this world point picks, or -1.
    int PickTangram(eng::Vec2 world) const;

    // ---- fit test and completion (GamePlayCompletion.cpp)
    bool CheckPreViewProcess(const ClipperLib::Paths& subjects);
    // The pieces out of the tray but the one under the finger, as the fit test clips against
    // them; the snap search makes them once for all its candidates.
    struct PlacedPolygons {
        std::vector<ClipperLib::Path> paths;
        std::vector<PolygonBounds> bounds;
        std::vector<bool> convex;
    };
    PlacedPolygons PlacedPolygonsNow() const;
    bool CheckPreViewProcess(const ClipperLib::Paths& subjects, const PlacedPolygons& placed);
    bool CheckPreView(const std::vector<std::vector<eng::Vec2>>& vs);
    bool CheckPreView(const TangramMesh& pvShadow);
    bool CheckVictory() const;
    void SetError();
    void SetShadowAreaError();
    float GetArea() const { return areaError; }
    float GetPreArea() const { return preViewError; }
    void AreaSub();
    void AreaAdd();
    void TSub();
    void TAdd();
    void SetShadowOutline();
    std::vector<std::vector<eng::Vec2>> GetOutline(const std::vector<Map>& maps) const;
    void GameOver();
    void CreateOutlineWalker();
    void CreateLvThumbnail();
    // The solved figure for the colour thumbnail: one shape per piece (y down, enlarged by
    // 1.04 to close hairline gaps) and the piece colours, in level order.
    void LvThumbnailShapes(std::vector<ShapeDate>& shapes, std::vector<eng::Color>& colors) const;

    // ---- reading
    int PieceCount() const { return static_cast<int>(tangrams.size()); }
    Tangram* PieceAt(int index) const;
    TangramShadow* TargetAt(int index) const;
    Tangram* CurrentPiece() const;
    int IndexOf(const Tangram& piece) const;
    ModeType PlayMode() const { return playMode; }
    int PlayLevel() const { return playLevel; }
    int PlayLv() const { return playLv; }
    // Area tolerances to use instead of the content loader's (tools and tests that run the
    // play controller without the game around it).
    std::optional<AreaError> areaTable;
    const AreaError& AreaTable() const;
    // Why the last set-up was refused; empty after a set-up that succeeded.
    const std::string& LastError() const { return lastError; }

private:
    bool IsRotateMode() const { return playMode == ModeType::Rotate; }
    eng::Vec2 WorldPoint(eng::Vec2 screen) const;
    void PlaySound(const std::string& name) const;
    void SetBloomOff() const;
    // BuildLevel's phases: the pieces and their targets from the level record (false, with
    // everything cleared, when a template is missing), the silhouette and its outline, the
    // targets moved onto the silhouette's place with their clip polygons, and the targets'
    // corners on the silhouette's edge, which attract a dropped piece.
    void BuildLevel();
    bool MakePieces();
    void MakeSilhouette();
    std::vector<const TangramMesh*> PlaceTargets();
    void FindEdgeCorners(const std::vector<const TangramMesh*>& targets);
    void MoveOutlineIntoWorld(Outline& outline) const;
    void LayOutTray();
    void RestartLevel(bool animate);
    void RunCompletion();
    void DestroyGhost(bool log);
    void DestroyWalkerMng();
    std::vector<const TangramMesh*> PlacedPiecesExcept(const Tangram* except) const;

    eng::Handle<eng::GameObject> lvPos;
    ModeType playMode = ModeType::Easy;
    int playLevel = 1;
    int playLv = 1;
    Outline sourceOutline;  // the outline record as loaded, for a retry's fresh copy
    std::vector<PolygonBounds> shadowClipBounds;
    std::vector<bool> shadowClipConvex;
    std::vector<eng::Handle<eng::GameObject>> noPieces;
    std::string lastError;
};
