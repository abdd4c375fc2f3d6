#include "levelgen/FigurePlayCheck.h"

#include "levelgen/ContentVerifier.h"
#include "levelgen/ContentWriter.h"
#include "levelgen/NamedFigures.h"

namespace levelgen {

std::vector<std::string> playFigures(const std::vector<CatalogueFigure>& figures, int workers) {
    return ContentVerifier::runInWorkers(figures.size(), workers, [&](size_t i) -> std::string {
        std::string why;
        std::optional<Puzzle> p = namedPuzzle(figures[i], &why);
        if (!p) return why;
        p->mode = p->figure.pieces.size() > static_cast<size_t>(kSetSize) ? ModeType::Master
                                                                          : ModeType::Easy;
        p->pack = 1;
        p->number = 1;
        // The level file, the outline file and the area file of a pack of one.
        const auto files = ContentWriter::modeFiles(p->mode, {*p});
        if (files.size() != 3) return "its records could not be written";
        return ContentVerifier::verifyOne(files[0].second, files[1].second, files[2].second,
                                          p->mode, 1, 1);
    });
}

}  // namespace levelgen
