#pragma once
// Holds the data of the pack being played: its levels and their solved outlines.
#include <vector>

#include "app/BaseManager.h"
#include "engine/core/Handle.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"

class BasePanel;

class GameManager : public BaseManager {
public:
    static GameManager& Instance();

    void SetModeData(std::vector<Level> levels) { lvs = std::move(levels); }
    const std::vector<Level>& GetModeData() const { return lvs; }
    void SetOutlineData(std::vector<Outline> outlines) { outlineData = std::move(outlines); }
    const std::vector<Outline>& GetOutlineData() const { return outlineData; }
    void SetGamePlay(BasePanel* panel);
    BasePanel* GamePlay() const { return gamePlay.get(); }
    // The game screen's RefreshData, then its RefreshPanel.
    void RefreshLvData();

    std::vector<Level> lvs;
    std::vector<Outline> outlineData;
    eng::Handle<BasePanel> gamePlay;
};
