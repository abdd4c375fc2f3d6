#include "levelgen/ContactSheet.h"

#include "content/GL2Texture.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"
#include "puzzle/ColorPalettes.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"

namespace levelgen {

namespace {
const eng::Color32 kPaper{250, 244, 228, 255};
const eng::Color32 kCellPaper{255, 251, 240, 255};

// A fixed colour run per puzzle, so sheets are the same on every run.
std::vector<eng::Color> PieceColours(size_t count, int puzzle) {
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
            int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
            eng::Image sheet(gap + columns * (cell + gap), gap + rows * (cell + gap), kPaper);
            GL2Texture renderer;
            for (size_t i = 0; i < levels.size(); ++i) {
                std::vector<ShapeDate> shapes = levels[i].tangrams;
                Tools::AdaptionScal(shapes, {static_cast<float>(cell), static_cast<float>(cell)}, 8);
                auto colours = PieceColours(shapes.size(), static_cast<int>(i));
                eng::Image tile(cell, cell, kCellPaper);
                if (auto img = renderer.GenTexture(shapes, float(cell), float(cell), &colours)) {
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x) {
                            eng::Color32 p = img->getPixel(x, y);
                            if (p.a == 0) continue;
                            eng::Color c = eng::Color::lerp(kCellPaper.toColor(), p.toColor(), p.a / 255.0f);
                            tile.setPixel(x, y, eng::Color32::from(c.withAlpha(1)));
                        }
                }
                int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
                sheet.blit(tile, gap + col * (cell + gap), gap + row * (cell + gap));
            }
            auto path = out / (ModeTypeName(mode) + "-" + std::to_string(pack) + ".png");
            if (!eng::PngCodec::save(sheet, path.string())) ok = false;
        }
    }
    return ok;
}

}  // namespace levelgen
