#pragma once
// The scripted guide of the first Easy and the first Rotate puzzle, and the hint of every
// other puzzle. It sits on the game screen's object beside the play controller and takes the
// same touches. As a guide it walks the player through the pieces in level order: the piece to
// handle next comes to the front, a preview of where it belongs shows on the silhouette, the
// hand shows the drag or the tap, and the game screen shows the matching tip. As a hint
// (Prompt) it reveals the flashing preview of the next unplaced piece and follows the player
// until that piece is placed. Disabled, it takes no touches.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "puzzle/InputHandler.h"

namespace eng {
class GameObject;
}
class GamePlay;
class HandAction;

class GameGuide : public eng::Component, public InputHandler {
public:
    static inline const std::string kHandTemplate = "Prefabs/GuideHand";
    // A piece this close (world units) to its target counts as done.
    static constexpr float kDoneDistance = 0.01f;
    // A touch that moves this far is a drag.
    static constexpr float kDragDistance = 0.05f;
    // Corners of a piece and its target this close are the same corner.
    static constexpr float kSameCornerDistance = 0.001f;
    // The hand appears this long after the guide is enabled.
    static constexpr float kStartDelay = 1.0f;

    std::string handTemplate = kHandTemplate;
    eng::Handle<eng::GameObject> hand;
    eng::Handle<GamePlay> gamePlay;
    std::vector<eng::Handle<eng::GameObject>> tangrams;  // the controller's pieces, level order
    std::vector<eng::Handle<eng::GameObject>> previewShadows;
    eng::Handle<eng::GameObject> tangramPreview;
    // The guide overlay shown while the guided tutorial runs (optional).
    eng::Handle<eng::GameObject> guideMask;
    GuideType curGuideType = GuideType::Move;
    TutorialType tutorialType = TutorialType::Guide;
    int32_t tangramIndex = -1;
    int32_t lastIndex = -1;
    eng::Vec2 mPos;
    bool isDrag = false;
    bool clickTg = false;
    float defualtAngle = 45;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void SetTangram();
    void SetPreview();
    void ClearPreview();
    void ClearDate();
    bool AddPrompt();
    void StopGuide();
    void CheckNext();
    bool isRotate(int i) const;

    void HandleTouchDown(eng::Vec2 touch) override;
    void HandleTouchMove(eng::Vec2 touch) override;
    void HandleTouchUp(eng::Vec2 touch) override;

    HandAction* Hand() const;
    // The first piece, in level order, that is not yet on its target; -1 when all are.
    int FirstUndone() const;

private:
    eng::GameObject* CreateGuideTangram(int i);
    void StartGuide();
    void MoveHand(eng::Vec2 src, eng::Vec2 des);
    // How far below a piece's place the finger holding it is (the lift's height).
    eng::Vec2 HandLift(int index) const;
    void BringToFront(int index);
    void ResetFields();
    void ShowHand(bool show);
    void StartCheck();
    eng::Routine CheckRoutine();
    bool IsDone(int i) const;
    int PickTangram(eng::Vec2 world) const;
    eng::Vec2 WorldPoint(eng::Vec2 screen) const;
    GamePlay* Play() const { return gamePlay.get(); }
};
