/*
 * Loads the level and outline texts for a mode and pack through ImgLoador, parses them with
 * LevelFiles and stores the results in the root before recording the selection.
 */
#include "support/ShippedPuzzle.h"

#include "content/ImgLoador.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "puzzle/LevelFiles.h"

namespace testing_support {

bool SelectShippedPuzzle(GameFacade& root, ModeType mode, int pack, int puzzle) {
    ImgLoador* loader = ImgLoador::Instance();
    if (!loader) return false;
    const std::string levels = LevelFiles::LevelFileName(mode, pack);
    const std::string outlines = LevelFiles::OutlineFileName(mode, pack);
    root.SetModeData(LevelFiles::ReadLevels(loader->LoadJsonFromABs(mode, levels), levels));
    root.SetOutlineData(
        LevelFiles::ReadOutlines(loader->LoadJsonFromABs(mode, outlines), outlines));
    const std::string area =
        eng::Folders::streamingAssetsPath() + "/" + LevelFiles::AreaFileName(mode);
    // An unreadable area file leaves the loader's areaError as it was.
    if (auto text = eng::readFile(area)) loader->areaError = LevelFiles::ReadAreaError(*text, area);
    root.mode = mode;
    root.level = pack;
    root.lv = puzzle;
    // Puzzle numbers count from 1: with 10 levels, 10 is accepted and 11 is not. The root is
    // already changed when this gives false.
    return static_cast<int>(root.GetModeData().size()) >= puzzle;
}

}  // namespace testing_support
