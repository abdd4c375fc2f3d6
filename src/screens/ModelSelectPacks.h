#pragma once
// The five pack buttons of one mode page ("Lv1" .. "Lv5" with their "LastPlayTag",
// "CompleteTag", "100_Text" and "suo_Btn"), shared by the difficulty pages and the rotate
// mode screen: their marks are drawn from the progress store.
#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
class GameObject;
}

class ModelSelectPacks {
public:
    struct Pack {
        eng::Handle<eng::GameObject> object;
        eng::Handle<eng::ui::Button> button;
        eng::Handle<eng::ui::Text> label;
        eng::Handle<eng::GameObject> lastPlayTag;
        eng::Handle<eng::ui::Text> lastPlayText;
        eng::Handle<eng::GameObject> completeTag;
        eng::Handle<eng::ui::Text> countText;
        eng::Handle<eng::GameObject> lock;
    };

    // Finds "Lv1" .. "Lv5" under parent (missing ones stay empty, logged).
    static ModelSelectPacks Find(eng::GameObject& parent);

    // Shows the last-played tag on pack `level` (1..5) with text; every other tag is hidden.
    // A level outside 1..5 hides them all.
    void ShowLastPlayed(int level, const std::string& text);
    // Draws the marks of every pack of `mode` and answers the mode's passed total. With
    // unlockNext, a pack of 50 passed opens the next pack's first puzzle first, so the next
    // pack's marks already show it open.
    int RefreshMarks(const std::string& mode, bool unlockNext);

    std::array<Pack, 5> packs;

    // Choosing pack `level` of the root's mode: the unlock notice when its first puzzle is
    // locked, else the pack's levels read into the game manager and the level list shown.
    static void OpenPack(int level);
    // Reads the level file of the root's mode and pack from the mode's level bundle into the
    // game manager.
    static void ReadModeLevelData();
};
