// The committed fitted figures (content/figures/fitted): every one valid and playable, named,
// traced to its target, and no silhouette twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "levelgen/FigureCatalogue.h"
#include "levelgen/SilhouetteKey.h"

namespace figurefit {
namespace {

namespace lg = levelgen;

TEST(FittedCatalogueTest, EveryFittedFigureIsValidPlayableAndDistinct) {
    const char* root = std::getenv("TANGRAM_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "TANGRAM_SOURCE_DIR is not set";
    const std::filesystem::path dir = std::filesystem::path(root) / "content/figures/fitted";
    // A missing folder skips the test, but a folder that exists and yields no figures fails it
    // below.
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no fitted figures yet";
    std::vector<std::string> errors;
    const auto figures = lg::loadCatalogue(dir, &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_FALSE(figures.empty());
    std::map<lg::SilhouetteKey, std::string> shapes;
    for (const auto& f : figures) {
        lg::Figure figure;
        const std::string why = lg::checkFigure(f, &figure);
        // Fatal, unlike the checks after it, because figure is filled in by this call and its
        // corners are used below.
        ASSERT_EQ(why, "") << f.file << ":" << f.line << " " << f.id;
        EXPECT_EQ(lg::checkPlayable(figure), "") << f.id;
        EXPECT_EQ(f.id.rfind("fit-", 0), 0u) << f.id;
        EXPECT_EQ(f.source, "fitted") << f.id;
        // A target is written as font:name, so an id without a traceable source shows up as a
        // missing colon.
        EXPECT_NE(f.target.find(':'), std::string::npos) << f.id;
        EXPECT_GT(f.iou, 0) << f.id;
        EXPECT_EQ(f.file, f.category + ".fig") << f.id;
        // emplace keeps the first entry for a silhouette, so on a clash it->second is the id of
        // the earlier figure and the message names both.
        const auto [it, fresh] = shapes.emplace(lg::shapeClassKey(figure.corners), f.id);
        EXPECT_TRUE(fresh) << f.id << " has the silhouette of " << it->second;
    }
}

}  // namespace
}  // namespace figurefit
