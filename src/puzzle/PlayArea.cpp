#include "puzzle/PlayArea.h"

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "outline/OutlineTemplates.h"
#include "puzzle/GamePlay.h"
#include "puzzle/InputController.h"
#include "puzzle/PlayAreaLayout.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/PuzzleMaterials.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "tutorial/SplineShape.h"
#include "tutorial/SpriteShape.h"

namespace {

// A turn by 45 degrees takes a quarter of a second: quick enough for repeated taps, slow
// enough to be seen as a turn.
constexpr float kPieceRotateSpeed = 4.0f;
// Returns to the tray fly at 32 units a second: over the shipped puzzles a restart's longest
// flight (13.3 units, from the top of a silhouette to the far end of the tray) takes 0.42 s
// and a piece refused anywhere on the silhouette is home within 0.39 s, so both read as a
// quick "no" rather than a slide across the figure (docs/DESIGN.md, "Play feel").
constexpr float kPieceMoveSpeed = 32.0f;
// The gap between the fingertip and a lifted piece's lowest corner: the tip of a 9 mm finger
// covers about 0.7 units above its touch point, so 1.25 units leave the whole piece in view.
constexpr float kPieceClickOffSet = 1.25f;

void addMeshParts(eng::GameObject& root) {
    root.addComponent<eng::MeshFilter>();
    root.addComponent<eng::MeshRenderer>();
    root.addComponent<eng::MeshCollider>();
}

void buildPiece(eng::GameObject& root) {
    root.layer = PuzzleLayers::kTangram;
    addMeshParts(root);
    auto& piece = root.addComponent<Tangram>();
    piece.material = PuzzleMaterials::Load(PuzzleMaterials::kTangram);
    piece.rotateSpeed = kPieceRotateSpeed;
    piece.moveSpeed = kPieceMoveSpeed;
    piece.clickOffSet = kPieceClickOffSet;
}

void buildTargetShape(eng::GameObject& root) {
    addMeshParts(root);
    root.addComponent<TangramShadow>().material = PuzzleMaterials::Load(PuzzleMaterials::kShadow);
}

void buildSpline(eng::GameObject& root) {
    auto& line = root.addComponent<eng::LineRenderer>();
    line.material = PuzzleMaterials::Load(PuzzleMaterials::kPureColor);
    line.setWidth(0.05f);
    line.sortingLayer = PuzzleLayers::kFrameSortingLayer;
    // A closed spline with the two placeholder points SpriteShape.SetVerts replaces.
    auto& spline = root.addComponent<SplineShape>();
    spline.InsertPointAt(0, {0, 0});
    spline.InsertPointAt(1, {1, 0});
    root.addComponent<SpriteShape>();
}

// "LvPos" is part of the play area, so both move together when a screen aligns it.
eng::GameObject& findOrMakeLvPos(eng::GameObject& trayAnchor) {
    if (eng::Transform* t = trayAnchor.transform().find("LvPos")) return t->gameObject();
    if (eng::GameObject* o = eng::Engine::get().find("LvPos")) return *o;
    eng::GameObject& o = eng::Engine::get().createObject("LvPos", &trayAnchor.transform());
    o.transform().localPosition = PlayAreaLayout::kLvPos - PlayAreaLayout::kTrayAnchor;
    return o;
}

}  // namespace

void RegisterPuzzleTemplates(eng::Engine& engine) {
    auto add = [&](const std::string& path, eng::Engine::TemplateBuilder build) {
        if (!engine.hasTemplate(path)) engine.registerTemplate(path, std::move(build));
    };
    add(GamePlay::kTangramTemplate, buildPiece);
    add(GamePlay::kTangramShadowTemplate, buildTargetShape);
    add(SpriteShape::kTemplate, buildSpline);
    OutlineTemplates::Register(engine);
}

PlayArea BuildPlayArea(eng::GameObject& host) {
    eng::Engine& engine = eng::Engine::get();
    RegisterPuzzleTemplates(engine);
    PlayArea area;
    GameFacade* f = GameFacade::Instance();
    area.trayAnchor = f ? f->tangramPanel.get() : nullptr;
    if (!area.trayAnchor) area.trayAnchor = engine.findWithTag("TangramPanel");
    if (!area.trayAnchor) {
        area.trayAnchor = &engine.createObject("TangramPanel");
        area.trayAnchor->tag = "TangramPanel";
        area.trayAnchor->transform().localPosition = PlayAreaLayout::kTrayAnchor;
    }
    area.lvPos = &findOrMakeLvPos(*area.trayAnchor);
    if (!eng::Camera::main()) {
        eng::GameObject& cam = engine.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<eng::Camera>().orthographicSize = PlayAreaLayout::kCameraOrthographicSize;
    }

    engine.buildBatch([&] {
        GamePlay& play = host.addComponent<GamePlay>();
        play.shapeSize = PlayAreaLayout::kShapeSize;
        play.tangramPanelSize = PlayAreaLayout::kTangramPanelSize;
        play.alignCheckRange = PlayAreaLayout::kAlignCheckRange;
        play.material = PuzzleMaterials::Load(PuzzleMaterials::kPureColor);
        play.outlineWalkerMngTemplate = OutlineTemplates::kWalkerMng;
        play.shapeSpriteTemplate = SpriteShape::kTemplate;
        area.gamePlay = &play;
        area.input = &host.addComponent<InputController>();
    });
    // Awake ran after the batch; the tray anchor found there is the one used.
    if (!area.gamePlay->rightUpPoint) area.gamePlay->rightUpPoint = area.trayAnchor->handle();
    return area;
}
