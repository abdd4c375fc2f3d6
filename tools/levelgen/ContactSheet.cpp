/*
 * Draws the level files as picture sheets, one per mode and pack. A level's shapes are scaled to
 * the cell, rendered with a transparent background, blended onto a paper-coloured tile and
 * numbered; the tile is then copied to its place on the sheet and the names are written below it.
 * A pack that cannot be read or saved turns the result false, but the other packs are still drawn.
 */
#include "levelgen/ContactSheet.h"

#include "content/GL2Texture.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "levelgen/SheetText.h"
#include "puzzle/ColorPalettes.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"

namespace levelgen {

namespace {
const eng::Color32 kPaper{250, 244, 228, 255};
const eng::Color32 kCellPaper{255, 251, 240, 255};
const eng::Color32 kInk{83, 61, 48, 255};
const eng::Color32 kFaint{170, 160, 150, 255};
// Room under each figure for its number and its two names.
constexpr int kLabel = 30;

// A fixed colour run per puzzle, so sheets are the same on every run.
std::vector<eng::Color> PieceColours(size_t count, int puzzle) {
    // The palette follows from the puzzle index alone: index 7 takes palette 2.
    const auto& palette = ColorPalettes::gradientHex[static_cast<size_t>(puzzle) % 5];
    std::vector<eng::Color> colours;
    for (size_t i = 0; i < count; ++i)
        colours.push_back(Tools::HexToColor(std::string(palette[std::min<size_t>(14, 3 + i)])));
    return colours;
}
}  // namespace

bool ContactSheet::writeAll(const std::filesystem::path& levelsDir,
                            const std::filesystem::path& out, int cell) {
    bool ok = true;
    const int gap = 6, columns = 10;
    eng::SdlTextRasterizer raster;
    for (int m = 0; m <= static_cast<int>(ModeType::Rotate); ++m) {
        ModeType mode = static_cast<ModeType>(m);
        for (int pack = 1; pack <= kPacksPerMode; ++pack) {
            std::string file = LevelFiles::LevelFileName(mode, pack);
            auto text = eng::readFile((levelsDir / file).string());
            if (!text) {
                eng::Log::error("sheet: cannot read " + (levelsDir / file).string());
                ok = false;
                continue;
            }
            auto levels = LevelFiles::ReadLevels(*text, file);
            // Rounds up, so 100 levels give 10 rows and 101 give 11.
            int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
            const int rowHeight = cell + kLabel + gap;
            // With a cell of 96 and 10 rows, the sheet is 6 + 10 * 102 = 1026 wide and 6 + 10 *
            // 132 = 1326 high.
            eng::Image sheet(gap + columns * (cell + gap), gap + rows * rowHeight, kPaper);
            GL2Texture renderer;
            for (size_t i = 0; i < levels.size(); ++i) {
                // A copy, because the shapes are scaled in place for the picture while levels
                // stays as read.
                std::vector<ShapeDate> shapes = levels[i].tangrams;
                Tools::AdaptionScal(shapes, {static_cast<float>(cell), static_cast<float>(cell)},
                                    8);
                auto colours = PieceColours(shapes.size(), static_cast<int>(i));
                eng::Image tile(cell, cell, kCellPaper);
                // When no picture comes back, the tile stays blank but keeps its number and place,
                // so the later puzzles do not shift.
                if (auto img = renderer.GenTexture(shapes, float(cell), float(cell), &colours)) {
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x) {
                            eng::Color32 p = img->getPixel(x, y);
                            if (p.a == 0) continue;
                            // Edge pixels are partly transparent and are mixed with the paper by
                            // their alpha; the result is stored opaque.
                            eng::Color c =
                                eng::Color::lerp(kCellPaper.toColor(), p.toColor(), p.a / 255.0f);
                            tile.setPixel(x, y, eng::Color32::from(c.withAlpha(1)));
                        }
                }
                // The puzzle number in the corner; the names (or a dash) under the figure.
                const std::string number = std::to_string(i + 1);
                // Drawn after the figure so that the number lies on top where they meet.
                drawLine(tile, &raster, number, 10, 10, kFaint, 2, 1,
                         static_cast<int>(raster.measure(number, 10).x) + 1);
                // Level index 23 lands in column 3 of row 2, at x = 6 + 3 * 102 = 312 and y = 6 +
                // 2 * 132 = 270 for a cell of 96.
                const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
                const int x = gap + col * (cell + gap), y = gap + row * rowHeight;
                sheet.blit(tile, x, y);
                const Level& level = levels[i];
                drawLine(sheet, &raster, level.name.empty() ? "-" : level.name, 12, 9,
                         level.name.empty() ? kFaint : kInk, x, y + cell + 1, cell);
                drawLine(sheet, &raster, level.nameZh, 12, 9, kInk, x, y + cell + 15, cell);
            }
            auto path = out / (ModeTypeName(mode) + "-" + std::to_string(pack) + ".png");
            if (!eng::PngCodec::save(sheet, path.string())) ok = false;
        }
    }
    return ok;
}

}  // namespace levelgen
