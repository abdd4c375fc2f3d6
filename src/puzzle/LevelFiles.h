#pragma once
// Names of the level, outline and area files, and reading their texts into records.
// A mode is named by its enumerator's name ("Easy", "Rotate"); packs are numbered from 1.
// Unreadable texts give an empty result and one logged error naming the source.
#include <string>
#include <string_view>
#include <vector>

#include "app/ModeType.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"

class LevelFiles {
public:
    // "Easy-Level-3.json": a text asset of the mode's level bundle.
    static std::string LevelFileName(std::string_view modeName, int pack);
    // "OutLineData-Rotate-Level-1.json": in the same bundle.
    static std::string OutlineFileName(std::string_view modeName, int pack);
    // "Hard-Area.json": under the streaming-assets folder, joined with "/".
    static std::string AreaFileName(std::string_view modeName);
    // "/LevelData/Easy/Level_3.json": under the persistent-data folder.
    static std::string LevelSourceFileName(std::string_view modeName, int pack);

    static std::string LevelFileName(ModeType mode, int pack) {
        return LevelFileName(ModeTypeName(mode), pack);
    }
    static std::string OutlineFileName(ModeType mode, int pack) {
        return OutlineFileName(ModeTypeName(mode), pack);
    }
    static std::string AreaFileName(ModeType mode) { return AreaFileName(ModeTypeName(mode)); }
    static std::string LevelSourceFileName(ModeType mode, int pack) {
        return LevelSourceFileName(ModeTypeName(mode), pack);
    }

    // The "Items" of a level file, in puzzle order.
    static std::vector<Level> ReadLevels(std::string_view text, std::string_view source);
    // The "Items" of an outline file, in the level file's order.
    static std::vector<Outline> ReadOutlines(std::string_view text, std::string_view source);
    // The "Item" of an area file; the all-zero record when it cannot be read.
    static AreaError ReadAreaError(std::string_view text, std::string_view source);

    // Puzzle number `lv` (1-based) of a list, or null when the list is too short.
    template <class T>
    static const T* Pick(const std::vector<T>& list, int lv) {
        if (lv < 1 || static_cast<size_t>(lv) > list.size()) return nullptr;
        return &list[lv - 1];
    }
};
