#pragma once
// Packs the generated level files into what the game ships under its streaming-assets folder:
//   ABs/<mode>                 level bundle: the level and outline files as text assets
//   ABs/<mode>blackthumbnail   thumbnail bundle: atlases <Mode>0 and <Mode>1, 250 black
//                              thumbnails each, pack 1 puzzle 1 first
//   <Mode>-Area.json           the mode's area tolerances
#include <filesystem>

#include "app/ModeType.h"

namespace levelgen {

struct PackOptions {
    int thumbnailSize = 96;  // pixels; the level list shows them at about 128
    int threads = 0;         // 0: one per core
};

class ContentPacker {
public:
    // False (logged with the file and the reason) when a level file is missing or malformed, or
    // a bundle cannot be written.
    static bool packMode(const std::filesystem::path& levelsDir,
                         const std::filesystem::path& streamingAssets, ModeType mode,
                         const PackOptions& options = {});
    static bool packAll(const std::filesystem::path& levelsDir,
                        const std::filesystem::path& streamingAssets,
                        const PackOptions& options = {});
    static std::string LevelBundleName(ModeType mode);
    static std::string ThumbnailBundleName(ModeType mode);
};

}  // namespace levelgen
