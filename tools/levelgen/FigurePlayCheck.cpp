/*
 * Plays puzzles through the content verifier and reports one verdict string for each, empty on
 * success. playPuzzles does the work; playFigures first turns catalogue figures into puzzles, and
 * keepSolvable uses the verdicts to split a set into kept and refused.
 */
#include "levelgen/FigurePlayCheck.h"

#include "levelgen/ContentVerifier.h"
#include "levelgen/RecordBuilder.h"

namespace levelgen {

std::vector<std::string> playPuzzles(const std::vector<Puzzle>& puzzles, int workers) {
    return ContentVerifier::runInWorkers(puzzles.size(), workers, [&](size_t i) {
        // Work on a copy, so the mode, numbering and cleared turns set for the trial never reach
        // the caller's puzzle.
        Puzzle p = puzzles[i];
        p.mode = p.figure.pieces.size() > static_cast<size_t>(kSetSize) ? ModeType::Master
                                                                        : ModeType::Easy;
        p.pack = 1;
        p.number = 1;
        p.startTurns.assign(p.figure.pieces.size(), 0);
        const AreaError area = toAreaError({p});
        return ContentVerifier::verifyOne(toLevel(p), toOutline(p), area, p.mode, 1, 1);
    });
}

std::vector<std::string> playFigures(const std::vector<CatalogueFigure>& figures, int workers) {
    std::vector<std::string> verdicts(figures.size());
    std::vector<Puzzle> puzzles;
    std::vector<size_t> index;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (auto p = namedPuzzle(figures[i], &verdicts[i])) {
            puzzles.push_back(std::move(*p));
            index.push_back(i);
        }
    }
    const std::vector<std::string> played = playPuzzles(puzzles, workers);
    // Refused figures leave gaps, so index leads back: if figure 1 of 0 to 2 is refused, played[1]
    // belongs to verdicts[2].
    for (size_t k = 0; k < index.size(); ++k) verdicts[index[k]] = played[k];
    return verdicts;
}

void keepSolvable(NamedFigures& named, int workers) {
    const std::vector<std::string> verdicts = playPuzzles(named.figures, workers);
    std::vector<Puzzle> kept;
    for (size_t i = 0; i < named.figures.size(); ++i) {
        Puzzle& p = named.figures[i];
        if (verdicts[i].empty()) {
            kept.push_back(std::move(p));
        } else {
            named.refused.push_back(p.label.origin + ": " + p.label.id +
                                    ": the game could not solve it: " + verdicts[i]);
        }
    }
    // Replaced only after the loop, since verdicts are matched by position.
    named.figures = std::move(kept);
}

}  // namespace levelgen
