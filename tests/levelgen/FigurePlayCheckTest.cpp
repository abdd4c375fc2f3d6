// Catalogue figures solved through the real game, which finds what the static checks miss.
#include <gtest/gtest.h>

#include "levelgen/FigurePlayCheck.h"

namespace levelgen {
namespace {

const char* kFigures = R"(figure house
en House
zh 房子
category buildings
source composed
sets 1
piece MT 5 1 3
piece SQ 0 0 1
piece ST 0 1 1
piece ST 4 2 2
end
figure ragged
en Ragged
zh 参差
category shapes
source composed
sets 2
piece MT 5 0 0
piece SQ 1 -1 -1
piece ST 4 -1+1h 1h
piece LT 1 -1-2h -1
piece PA 0 m -1 -1+2h
piece PA 0 -3 2h
piece LT 3 -1+3h -1+3h
piece MT 5 -3 2h
piece ST 4 0 -1
piece LT 4 1+1h -1+5h
piece ST 3 -1-2h -1
piece LT 5 -1 -1
piece SQ 1 1h -1h
piece ST 1 2h -2h
end
)";

TEST(FigurePlayCheckTest, TheGameSolvesWhatTheStaticChecksPass) {
    std::vector<std::string> errors;
    const auto figures = parseCatalogue(kFigures, "t.fig", &errors);
    ASSERT_EQ(figures.size(), 2u);
    Figure ragged;
    ASSERT_EQ(checkFigure(figures[1], &ragged), "");
    ASSERT_EQ(checkPlayable(ragged), "") << "valid and snap-solvable on paper";
    // The ragged figure once failed in the game (a lifted piece ended away from the finger's
    // aim); the play check is what found it.
    const auto verdicts = playFigures(figures, 2);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0], "");
    EXPECT_EQ(verdicts[1], "");
}

TEST(FigurePlayCheckTest, AFigureTheGameCannotSolveIsLeftOutAndSaysWhere) {
    std::vector<std::string> errors;
    NamedFigures named = prepareNamedFigures(parseCatalogue(kFigures, "t.fig", &errors));
    ASSERT_EQ(named.figures.size(), 2u);
    // Two pieces on one place: no static check sees it once prepared, the game cannot place
    // the second.
    Figure& f = named.figures[1].figure;
    f.pieces[1] = f.pieces[0];
    f.polygons[1] = f.polygons[0];
    EXPECT_NE(playPuzzles({named.figures[1]}, 1)[0], "");
    keepSolvable(named, 2);
    ASSERT_EQ(named.figures.size(), 1u);
    EXPECT_EQ(named.figures[0].label.id, "house");
    ASSERT_EQ(named.refused.size(), 1u);
    EXPECT_EQ(named.refused[0].rfind("t.fig:12: ragged: the game could not solve it: ", 0), 0u)
        << named.refused[0];
}

}  // namespace
}  // namespace levelgen
