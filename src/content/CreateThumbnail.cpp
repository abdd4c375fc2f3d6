/*
 * Renders puzzle pieces as black thumbnails, in memory for one level or as PNG files for a whole
 * pack. Both ways copy the pieces, fit the copy to the picture and pass it to GL2Texture without
 * colours, which makes the fill black.
 */
#include "content/CreateThumbnail.h"

#include <filesystem>

#include "content/GL2Texture.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/render/PngCodec.h"
#include "puzzle/Tools.h"
#include "storage/SaveManager.h"

std::optional<eng::Image> CreateThumbnail::RenderBlack(const Level& level, int size) {
    std::vector<ShapeDate> shapes = level.tangrams;
    Tools::AdaptionScal(shapes, {static_cast<float>(size), static_cast<float>(size)}, 4);
    GL2Texture renderer;  // its own renderer, so the pipeline can draw on several threads
    return renderer.GenTexture(shapes, static_cast<float>(size), static_cast<float>(size), nullptr);
}

int CreateThumbnail::GL2LvBlackThumbnail(const std::string& mode, float width, float height,
                                         int level) {
    SaveManager<Level> save;
    auto levels = save.GetData("/LevelData/" + mode + "/Level_" + std::to_string(level) + ".json");
    if (!levels) return 0;
    std::filesystem::path folder =
        eng::Folders::dataPath() + "/Editor/Thumbnail/" + mode + "/Level" + std::to_string(level);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        eng::Log::error("Cannot create " + folder.string() + ": " + ec.message());
        return 0;
    }
    int written = 0;
    for (size_t i = 0; i < levels->size(); ++i) {
        std::vector<ShapeDate> shapes = (*levels)[i].tangrams;
        Tools::AdaptionScal(shapes, {width, height}, 4);
        GL2Texture& gl = GL2Texture::instance();
        // Export2PNG writes whatever picture the shared renderer made last, so these two calls
        // must stay paired. A level without pieces is skipped but still uses up its number: if the
        // second of three is empty, the files are lv1 and lv3 and the result is 2.
        if (!gl.GenTexture(shapes, width, height, nullptr)) continue;
        if (gl.Export2PNG((folder / ("lv" + std::to_string(i + 1))).string())) ++written;
    }
    return written;
}
