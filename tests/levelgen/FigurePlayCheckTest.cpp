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

TEST(FigurePlayCheckTest, TheGameSolvesAHouseButNotARaggedFigureTheStaticChecksPass) {
    std::vector<std::string> errors;
    const auto figures = parseCatalogue(kFigures, "t.fig", &errors);
    ASSERT_EQ(figures.size(), 2u);
    Figure ragged;
    ASSERT_EQ(checkFigure(figures[1], &ragged), "");
    ASSERT_EQ(checkPlayable(ragged), "") << "valid and snap-solvable on paper";
    const auto verdicts = playFigures(figures, 2);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0], "");
    EXPECT_NE(verdicts[1].find("did not snap"), std::string::npos) << verdicts[1];

    // The content is made without it, and says where it is.
    NamedFigures named = prepareNamedFigures(figures);
    ASSERT_EQ(named.figures.size(), 2u);
    keepSolvable(named, 2);
    ASSERT_EQ(named.figures.size(), 1u);
    EXPECT_EQ(named.figures[0].label.id, "house");
    ASSERT_EQ(named.refused.size(), 1u);
    EXPECT_EQ(named.refused[0].rfind("t.fig:12: ragged: the game could not solve it: ", 0), 0u)
        << named.refused[0];
}

}  // namespace
}  // namespace levelgen
