/*
 * Chooses between a level's two stored names by language, after finding the level through the
 * facade's current mode data.
 */
#include "screens/PuzzleName.h"

#include "app/GameFacade.h"
#include "puzzle/LevelFiles.h"

std::string PuzzleName(const Level& level, bool chinese) {
    const std::string& first = chinese ? level.nameZh : level.name;
    return first.empty() ? (chinese ? level.name : level.nameZh) : first;
}

std::string CurrentPackPuzzleName(int lv) {
    GameFacade* f = GameFacade::Instance();
    // Without a facade there is no pack to look in.
    if (!f) return "";
    const Level* level = LevelFiles::Pick(f->GetModeData(), lv);
    return level ? PuzzleName(*level, f->isChineseLanguge == 1) : "";
}
