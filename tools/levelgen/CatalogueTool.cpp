/*
 * Loads the catalogue, checks its figures, optionally plays the valid ones, and draws one sheet
 * per catalogue file. One counter, invalid, runs through all the stages and decides the exit
 * status, so a sheet that cannot be written fails the run just as a bad figure does. Problems are
 * printed as they are found and do not stop the later stages.
 */
#include "levelgen/CatalogueTool.h"

#include <cstdio>
#include <map>

#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "levelgen/CatalogueSheet.h"
#include "levelgen/FigureCatalogue.h"
#include "levelgen/FigurePlayCheck.h"

namespace levelgen {

int checkAndDrawCatalogue(const std::filesystem::path& catalogue, const std::filesystem::path& out,
                          bool silhouette, bool play, int workers) {
    std::vector<std::string> errors;
    const std::vector<CatalogueFigure> figures = loadCatalogue(catalogue, &errors);
    // Entries that failed to load are not in figures, so they are counted here and added again to
    // the total at the end: 40 loaded, 2 load errors and 1 failed check print "42 figures, 3
    // invalid".
    int invalid = static_cast<int>(errors.size());
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    std::map<std::string, std::vector<CatalogueFigure>> byFile;
    std::map<std::string, int> bySourceAndCategory;
    std::vector<CatalogueFigure> valid;
    for (const auto& f : figures) {
        Figure figure;
        std::string why = checkFigure(f, &figure);
        if (why.empty()) why = checkPlayable(figure);
        if (!why.empty()) {
            std::printf("%s:%d: %s: %s\n", f.file.c_str(), f.line, f.id.c_str(), why.c_str());
            ++invalid;
        } else {
            valid.push_back(f);
        }
        // Invalid figures are grouped too, so that the sheet shows them with their reason.
        byFile[f.file].push_back(f);
        ++bySourceAndCategory[f.source + " " + f.category];
    }
    if (play) {
        const std::vector<std::string> verdicts = playFigures(valid, workers);
        for (size_t i = 0; i < valid.size(); ++i) {
            // Verdicts line up with valid by index, and an empty one means the game solved the
            // figure.
            if (verdicts[i].empty()) continue;
            const CatalogueFigure& f = valid[i];
            std::printf("%s:%d: %s: the game could not solve it: %s\n", f.file.c_str(), f.line,
                        f.id.c_str(), verdicts[i].c_str());
            ++invalid;
        }
    }
    for (const auto& [key, count] : bySourceAndCategory)
        std::printf("%-28s %5d\n", key.c_str(), count);
    if (!out.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        eng::SdlTextRasterizer text;
        CatalogueSheetOptions options;
        options.silhouette = silhouette;
        for (const auto& [file, list] : byFile) {
            std::filesystem::path name = file;
            name.replace_extension(".png");
            const std::filesystem::path path = out / name;
            // The file name may hold folders, which are made under out first.
            std::filesystem::create_directories(path.parent_path(), ec);
            if (!eng::PngCodec::save(drawCatalogueSheet(list, &text, options), path.string())) {
                std::printf("cannot write %s\n", path.string().c_str());
                ++invalid;
            }
        }
    }
    std::printf("%zu figures, %d invalid\n", figures.size() + errors.size(), invalid);
    return invalid == 0 ? 0 : 1;
}

}  // namespace levelgen
