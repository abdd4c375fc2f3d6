#pragma once
// Colour thumbnails of solved puzzles, written once under the persistent-data folder as
// "/Thumbnail/<Mode>/Level<pack>/lv<puzzle>.png".
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Math.h"
#include "puzzle/LevelRecords.h"

class ThumbnailCreator {
public:
    // The file of a puzzle's colour thumbnail.
    static std::string ColorThumbnailPath(ModeType mode, int level, int lv);
    // Draws and saves the thumbnail unless the first solve's picture is already there.
    // False when the folder or the file cannot be written (logged).
    static bool GenColorful(const std::vector<ShapeDate>& tangrams, float width, float height,
                            const std::vector<eng::Color>& colors, ModeType mode, int level,
                            int lv);
};
