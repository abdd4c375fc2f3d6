// tangram-figuredups DIR...: lists the catalogue figures that show the same silhouette as an
// earlier one (up to translation, 45° turns and mirroring), the rule the shipped puzzles keep,
// so a composer sees which variant to change before the generator refuses it.
//
// tangram-figuredups --check: reads figures from standard input and answers each, as soon as
// its `end` line arrives, with one line: "ok" or the reason it is not a valid, playable
// figure (compose.py asks this while it searches).
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "levelgen/FigureCatalogue.h"
#include "levelgen/SilhouetteKey.h"

namespace {

int checkStream() {
    std::string text, line;
    while (std::getline(std::cin, line)) {
        text += line + "\n";
        if (line != "end") continue;
        std::vector<std::string> errors;
        const auto figures = levelgen::parseCatalogue(text, "stdin", &errors);
        std::string why;
        if (!errors.empty()) {
            why = errors.front();
        } else if (figures.size() != 1) {
            why = "one figure expected";
        } else {
            levelgen::Figure figure;
            why = levelgen::checkFigure(figures[0], &figure);
            if (why.empty()) why = levelgen::checkPlayable(figure);
        }
        std::printf("%s\n", why.empty() ? "ok" : why.c_str());
        std::fflush(stdout);
        text.clear();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--check") return checkStream();
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: tangram-figuredups CATALOGUE_DIR...\n"
                     "       tangram-figuredups --check < figures\n");
        return 2;
    }
    std::map<levelgen::SilhouetteKey, std::string> seen;
    int figures = 0, duplicates = 0, invalid = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::string> errors;
        for (const auto& entry : levelgen::loadCatalogue(argv[i], &errors)) {
            levelgen::Figure figure;
            if (!levelgen::checkFigure(entry, &figure).empty()) {
                ++invalid;
                continue;
            }
            ++figures;
            const auto key = levelgen::shapeClassKey(figure.corners);
            const auto [it, fresh] = seen.emplace(key, entry.id);
            if (!fresh) {
                std::printf("%s:%d: %s shows the same silhouette as %s\n", entry.file.c_str(),
                            entry.line, entry.id.c_str(), it->second.c_str());
                ++duplicates;
            }
        }
        invalid += static_cast<int>(errors.size());
    }
    std::printf("%d figures, %d duplicates, %d invalid (skipped)\n", figures, duplicates, invalid);
    return duplicates == 0 ? 0 : 1;
}
