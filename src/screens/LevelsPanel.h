#pragma once
// The level list: the 100 puzzles of one pack as a scrolling grid of thumbnails, four to a
// row. Locked puzzles show a lock over their silhouette, open ones the silhouette, passed ones
// the coloured picture saved when they were solved. On entry the grid scrolls to the player's
// next puzzle; the rows in view are filled at once and the rest about five a frame after.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/BasePanel.h"

class LevelsPanel : public BasePanel {
public:
    LevelsPanel() : BasePanel(UIPanelType::Levels) {}

    void awake() override;
    void start() override;
    void OnEnter() override;
    void OnExit() override;

    void RefreshData();
    // Opens puzzle lv of the pack shown when it is unlocked; a locked puzzle does nothing.
    void SelectLevel(int lv);
    void SetScrollRect(int lv);
    void LocationScrollRect(int lv);
    void ResetScrollRect();
    void ReadShadowData();

    // First and last button index filled at once; they clamp what is stored.
    int minLv() const { return _minLv; }
    void minLv(int value);
    int maxLv() const { return _maxLv; }
    void maxLv(int value);

    // Rows of rollH that fit a visible height, halves to the even row count.
    static int RowsFor(float height, int rowHeight);
    // The scroll position (1 top .. 0 bottom) that brings puzzle lv into view.
    static float LocationFor(int lv, int showRollNum);
    // Whether the background fill is still running (tests and diagnostics).
    bool Filling() const { return filling_; }

    eng::Handle<eng::ui::Text> modeText;
    eng::Handle<eng::ui::Text> numText;
    eng::Handle<eng::GameObject> lvGroup;
    eng::Handle<eng::ui::ScrollRect> scrollRect;
    eng::Handle<eng::ui::Button> backBtn;
    std::vector<eng::Handle<eng::ui::Button>> bts;
    std::vector<eng::Handle<eng::ui::Image>> images;
    std::vector<eng::Handle<eng::GameObject>> suos;
    // Each button's child "Name": the figure's name under the picture of a passed puzzle.
    std::vector<eng::Handle<eng::ui::Text>> names;
    ModeType mode = ModeType::None;
    int32_t level = -1;
    int32_t passedNum = 0;
    int32_t playedLvs = 0;
    int32_t rollH = 146;
    int32_t rollNum = 6;
    int32_t showRollNum = 24;

private:
    eng::Routine BackgroundFill();
    // One puzzle's lock mark and picture; without a silhouette in the loader the picture is
    // left as it was unless `always` is set.
    void FillIndex(int b, bool always);
    void SetPicture(int b, const std::string& sprite);
    // The name under a passed puzzle's picture (none: the picture alone, full size).
    void SetName(int b, const std::string& name);
    void ForgetColourPictures();

    int _minLv = 0;
    int _maxLv = 28;
    eng::RoutineId fill_ = 0;
    bool filling_ = false;
    // Colour pictures this list added to the sprite library, released when it closes.
    std::vector<std::string> colourSprites_;
};
