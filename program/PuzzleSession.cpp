/*
 * Turns a mode, pack and puzzle number into a running play controller. The level and outline come
 * from the mode's bundle through the scene's ImgLoador, the tolerances from a file under the
 * streaming assets folder. Missing input is reported through error before the screens are hidden
 * or the host object is created; only a failed layout returns after those changes.
 */
#include "program/PuzzleSession.h"

#include "app/GameFacade.h"
#include "content/ImgLoador.h"
#include "engine/core/Engine.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PlayArea.h"

GamePlay* StartPuzzle(eng::Engine& engine, const AppOptions::Play& play, std::string& error) {
    // None is a real enumerator but not a playable mode, so it is refused with the same message as
    // an unparsable name.
    auto mode = ParseModeType(play.mode);
    if (!mode || *mode == ModeType::None) {
        error = "unknown mode \"" + play.mode + "\" (Easy, Medium, Hard, Expert, Master, Rotate)";
        return nullptr;
    }
    ImgLoador* loader = ImgLoador::Instance();
    if (!loader) {
        error = "the main scene has no content loader";
        return nullptr;
    }
    std::string levelFile = LevelFiles::LevelFileName(*mode, play.pack);
    std::string outlineFile = LevelFiles::OutlineFileName(*mode, play.pack);
    std::vector<Level> levels =
        LevelFiles::ReadLevels(loader->LoadJsonFromABs(*mode, levelFile), levelFile);
    std::vector<Outline> outlines =
        LevelFiles::ReadOutlines(loader->LoadJsonFromABs(*mode, outlineFile), outlineFile);
    const Level* level = LevelFiles::Pick(levels, play.puzzle);
    const Outline* outline = LevelFiles::Pick(outlines, play.puzzle);
    // Both lists must hold the puzzle. The counts in the message tell an empty read (0) from a
    // number the pack does not have.
    if (!level || !outline) {
        error = "no puzzle " + std::to_string(play.puzzle) + " in " + levelFile + " and " +
                outlineFile + " (" + std::to_string(levels.size()) + " and " +
                std::to_string(outlines.size()) + " read)";
        return nullptr;
    }
    std::string areaFile =
        eng::Folders::streamingAssetsPath() + "/" + LevelFiles::AreaFileName(*mode);
    std::string why;
    auto areaText = eng::readFile(areaFile, &why);
    if (!areaText) {
        error = "cannot read " + areaFile + ": " + why;
        return nullptr;
    }
    AreaError area = LevelFiles::ReadAreaError(*areaText, areaFile);
    loader->areaError = area;

    // The facade may be absent. When present it gets the same mode, pack and puzzle that
    // SetLevelData receives below, so the two agree.
    if (GameFacade* root = GameFacade::Instance()) {
        root->mode = *mode;
        root->level = play.pack;
        root->lv = play.puzzle;
    }
    // The puzzle alone: the screens stay out of the way.
    if (eng::GameObject* screens = engine.find("UIPanels")) screens->setActive(false);
    eng::GameObject& host = engine.createObject("PlayMode");
    GamePlay* controller = BuildPlayArea(host).gamePlay;
    // An empty result from SetLevelData means nothing was laid out and counts as failure.
    if (!controller ||
        controller->SetLevelData(*level, *outline, *mode, play.pack, play.puzzle).empty()) {
        error = "the puzzle could not be laid out (see the log)";
        return nullptr;
    }
    return controller;
}
