// A whole fitting run on a small table: the files it writes are valid, playable, distinct
// catalogue figures, the same on any number of threads and when read back from the cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "figurefit/FitRun.h"
#include "levelgen/FigureCatalogue.h"
#include "levelgen/SilhouetteKey.h"

namespace figurefit {
namespace {

namespace fs = std::filesystem;
namespace lg = levelgen;

// Reads in binary so that runs are compared byte for byte.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every .fig file of a folder, by name.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    // Keyed by bare file name, so two folders compare equal when names and contents match; the
    // map's ordering hides the order in which the directory is listed.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename()] = readAll(e.path());
    return out;
}

class FitRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves dir empty, and TearDown still runs; remove_all on an empty path
        // removes nothing.
        if (!fs::exists(findFontSource("wqy")->fontFile))
            GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
        // The process id keeps test processes running side by side apart, and a folder left behind
        // under the same id is cleared first.
        dir = fs::temp_directory_path() / ("figurefit-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the table is on disk before
        // a run reads it. Its tab-separated fields are target, category, English name, Chinese
        // name and classes.
        std::ofstream(dir / "names.tsv")
            << "# two small targets\n"
               "wqy:工\tchinese\tCharacter 工 (work)\t“工”字\tfew,set\n"
               "wqy:T\tletters\tLetter T\t大写字母T\tfew\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Cuts the search effort in every policy to keep runs short. The threshold of 0.6 is the score
    // the first test expects each written figure to reach. Without a cache name the cache path
    // stays empty.
    RunOptions options(const std::string& out, int threads, const std::string& cache = "") {
        RunOptions o = defaultRunOptions();
        o.names = dir / "names.tsv";
        o.out = dir / out;
        o.cache = cache.empty() ? fs::path() : dir / cache;
        o.threads = threads;
        for (auto& p : o.policy) {
            p.restarts = 2;
            p.iterations = 150;
            p.threshold = 0.6;
        }
        return o;
    }
    fs::path dir;
};

TEST_F(FitRunTest, WritesValidDistinctFiguresTheSameOnAnyThreadCount) {
    ASSERT_EQ(runFit(options("one", 1)), 0);
    ASSERT_EQ(runFit(options("three", 3)), 0);
    const auto one = filesOf(dir / "one");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one, filesOf(dir / "three"));

    std::vector<std::string> errors;
    const auto figures = lg::loadCatalogue(dir / "one", &errors);
    // errors.front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The table asks for three pairs of target and class: two for the first target and one for the
    // second.
    ASSERT_GE(figures.size(), 3u);
    std::set<lg::SilhouetteKey> shapes;
    for (const auto& f : figures) {
        lg::Figure figure;
        EXPECT_EQ(lg::checkFigure(f, &figure), "") << f.id;
        EXPECT_EQ(lg::checkPlayable(figure), "") << f.id;
        EXPECT_EQ(f.id.rfind("fit-wqy-", 0), 0u) << f.id;
        EXPECT_EQ(f.source, "fitted");
        EXPECT_GE(f.iou, 0.6 - 1e-9) << f.id;
        EXPECT_TRUE(f.target == "wqy:工" || f.target == "wqy:T") << f.target;
        // insert reports false for a key already there, which catches two figures with one
        // silhouette even under different ids.
        EXPECT_TRUE(shapes.insert(lg::shapeClassKey(figure.corners)).second) << f.id;
    }
}

TEST_F(FitRunTest, TheCacheGivesTheSameFiles) {
    ASSERT_EQ(runFit(options("fresh", 2)), 0);
    // SetUp made the folder anew, so this run finds no cached results; the order of the two cached
    // runs matters.
    ASSERT_EQ(runFit(options("cached", 2, "cache")), 0);  // fills the cache
    ASSERT_EQ(runFit(options("again", 2, "cache")), 0);   // reads it
    EXPECT_FALSE(fs::is_empty(dir / "cache"));
    const auto fresh = filesOf(dir / "fresh");
    EXPECT_EQ(fresh, filesOf(dir / "cached"));
    EXPECT_EQ(fresh, filesOf(dir / "again"));
}

TEST_F(FitRunTest, ABrokenNameTableWritesNothing) {
    // Opening the stream replaces the fixture's table. Its only entry has an unknown category, and
    // the run must fail before even creating the output folder.
    std::ofstream(dir / "names.tsv") << "wqy:工\tnowhere\tX\t叉\n";
    EXPECT_NE(runFit(options("out", 1)), 0);
    EXPECT_FALSE(fs::exists(dir / "out"));
}

}  // namespace
}  // namespace figurefit
