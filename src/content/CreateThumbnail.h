#pragma once
// Black thumbnails: a puzzle's figure filled black on a transparent background. Made ahead of
// time by the content pipeline and shipped in the thumbnail bundles.
#include <array>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "puzzle/LevelRecords.h"

class CreateThumbnail {
public:
    static inline const std::array<std::string, 6> FilesName = {"Easy",   "Medium", "Hard",
                                                                "Expert", "Master", "Rotate"};
    // The level's pieces fitted to size × size (margin 4) and drawn black.
    static std::optional<eng::Image> RenderBlack(const Level& level, int size);
    // The generator of one pack: reads the persistent "/LevelData/<mode>/Level_<pack>.json" and
    // writes "<data>/Editor/Thumbnail/<mode>/Level<pack>/lv<i>.png". Returns how many it wrote.
    static int GL2LvBlackThumbnail(const std::string& mode, float width, float height, int level);
};
