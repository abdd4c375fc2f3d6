/*
 * Draws a solved puzzle through the shared GL2Texture and exports it as a PNG, one file for each
 * combination of mode, level and lv, making the folder when it is needed.
 */
#include "content/ThumbnailCreator.h"

#include <filesystem>

#include "content/GL2Texture.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"

std::string ThumbnailCreator::ColorThumbnailPath(ModeType mode, int level, int lv) {
    return eng::Folders::persistentDataPath() + "/Thumbnail/" + ModeTypeName(mode) + "/Level" +
           std::to_string(level) + "/lv" + std::to_string(lv) + ".png";
}

bool ThumbnailCreator::GenColorful(const std::vector<ShapeDate>& tangrams, float width,
                                   float height, const std::vector<eng::Color>& colors,
                                   ModeType mode, int level, int lv) {
    std::filesystem::path file(ColorThumbnailPath(mode, level, lv));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        eng::Log::error("Cannot create the thumbnail folder " + file.parent_path().string() + ": " +
                        ec.message());
        return false;
    }
    // When the check itself fails, exists() gives false as well, so the picture is drawn again
    // instead of the call failing.
    if (std::filesystem::exists(file, ec)) return true;  // the first solve's picture stays
    GL2Texture& gl = GL2Texture::instance();
    if (!gl.GenTexture(tangrams, width, height, &colors)) return false;
    // Takes off the four characters of ".png": ".../lv3.png" goes to Export2PNG as ".../lv3".
    // ColorThumbnailPath must keep a four-character ending for this.
    std::string withoutExt = file.string().substr(0, file.string().size() - 4);
    if (!gl.Export2PNG(withoutExt)) {
        eng::Log::error("Cannot write the thumbnail " + file.string());
        return false;
    }
    return true;
}
