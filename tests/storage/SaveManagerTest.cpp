/*
 * Checks saving and loading of JSON records against real files in two throwaway folders, one
 * standing in for the data path and one for the persistent path. The fixture points the
 * process-wide Folders settings at them before a test and clears them afterwards. The round-trip
 * tests look at the raw text on disk as well as the parsed records, since a reader and writer that
 * share a mistake would still agree with each other. Where a failure or a read has to leave a
 * trace, LogCapture collects the log lines.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "puzzle/LevelRecords.h"
#include "storage/DictionaryExtension.h"
#include "storage/SaveManager.h"
#include "storage/WebDataSave.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::setDataPath(data.path());
        eng::Folders::setPersistentDataPath(persistent.path());
    }
    // Runs before the TempDir members are destroyed, so the global paths stop naming the folders
    // before these are deleted.
    void TearDown() override {
        eng::Folders::setDataPath("");
        eng::Folders::setPersistentDataPath("");
    }
    TempDir data{"save-data"};
    TempDir persistent{"save-persistent"};
};

// The values are picked to stress the writer: a scale with more than four decimals, thirds that
// never end in decimal, and a name with a space in it.
Level SampleLevel() {
    Level l;
    l.index = 4;
    l.scale = 0.123456789f;
    ShapeDate s;
    s.index = "piece one";
    s.center = {1.5f, 2.25f};
    s.points = {ShapePoint(0, 0), ShapePoint(1.0 / 3.0, 0), ShapePoint(0, 2.0 / 3.0)};
    s.triangles = {Triangle{{0, 1, 2}}};
    l.tangrams = {s};
    return l;
}

TEST_F(SaveManagerTest, CompressedArrayHasNoWhitespaceAndFourDecimals) {
    SaveManager<Level> sm;
    ASSERT_TRUE(
        sm.SaveData("/levels.json", std::vector<Level>{SampleLevel(), SampleLevel()}, true));
    auto text = eng::readFile(data.file("levels.json"));
    ASSERT_TRUE(text);
    // Empties each quoted string first, so the space inside "piece one" cannot fail the search for
    // whitespace between tokens.
    std::string outsideStrings = std::regex_replace(*text, std::regex("\"[^\"]*\""), "\"\"");
    EXPECT_EQ(outsideStrings.find(' '), std::string::npos);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    // Five or more digits after a point mean that a number escaped the shortening, as 0.33333
    // would.
    EXPECT_FALSE(std::regex_search(*text, std::regex("[0-9]\\.[0-9]{5,}")));
    EXPECT_NE(text->find("piece one"), std::string::npos);  // spaces inside strings are kept
    auto back = sm.GetDataArr("/levels.json");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_NEAR((*back)[0].scale, 0.1234f, 1e-4);
}

TEST_F(SaveManagerTest, SingleRecordRoundTripsUnderItem) {
    SaveManager<Level> sm;
    ASSERT_TRUE(sm.SaveData("/one.json", SampleLevel(), true));
    auto text = eng::readFile(data.file("one.json"));
    ASSERT_TRUE(text);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(text->rfind("{\"Item\":", 0), 0u);
    Level back = JsonTools::GetItemFromJson<Level>(*text);
    EXPECT_EQ(back.tangrams.at(0).index, "piece one");
    EXPECT_EQ(back.index, 4);
}

TEST_F(SaveManagerTest, MissingFilesGiveNothingWithTheirLogLines) {
    SaveManager<Level> sm;
    eng::LogCapture log;
    EXPECT_FALSE(sm.GetData("/LevelData/Easy/Level_1.json"));
    EXPECT_TRUE(log.contains("---- stream is None"));
    EXPECT_FALSE(SaveManager<Level>::Load("/nothing.json"));
    // WWWLoad takes a full path, unlike the calls above, and reports failure as an empty string.
    EXPECT_EQ(SaveManager<Level>::WWWLoad(data.file("absent.json")), "");
    EXPECT_TRUE(log.contains("error : "));
    EXPECT_FALSE(sm.FileExists("/absent.json"));
    EXPECT_TRUE(sm.GetDataList("/absent.json").empty());
}

TEST_F(SaveManagerTest, PersistentLevelSourceIsReadFromPersistentData) {
    SaveManager<Level> sm;
    std::string text = JsonTools::ToJson(std::vector<Level>{SampleLevel()});
    ASSERT_TRUE(eng::writeFileAtomic(persistent.path() + "/LevelData/Easy/Level_1.json", text));
    auto levels = sm.GetData("/LevelData/Easy/Level_1.json");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->size(), 1u);
}

TEST_F(SaveManagerTest, PlainFilesNeverLeaveThePersistentFolder) {
    // A name has to be a single file name: "a/b.png" would stay inside the folder, yet it is
    // refused for its separator like the others.
    for (const char* bad : {"../escape.json", "/etc/passwd", "a/b.png", "..", "", "x\\y"}) {
        // A new capture for each name keeps an earlier refusal from satisfying the check below.
        eng::LogCapture log;
        EXPECT_FALSE(WebDataSave::SaveJsonToLocal(bad, "{}")) << bad;
        EXPECT_FALSE(WebDataSave::LoadJson(bad)) << bad;
        EXPECT_TRUE(log.contains("Refused file name")) << bad;
    }
    EXPECT_TRUE(WebDataSave::SaveJsonToLocal("config.json", "{\"a\":1}"));
    EXPECT_TRUE(WebDataSave::IsFileExists("config.json"));
    EXPECT_EQ(WebDataSave::LoadJson("config.json").value_or(""), "{\"a\":1}");
}

TEST(DictionaryExtensionTest, AbsentKeyGivesTheDefault) {
    std::map<int, std::string> m{{1, "one"}};
    EXPECT_EQ(DictionaryExtension::TryGet(m, 1), "one");
    EXPECT_EQ(DictionaryExtension::TryGet(m, 2), "");
}

}  // namespace

namespace {

// Every start reads the area tables this way: the whole text goes to the log at the debug
// level only, which is not printed unless asked for.
TEST_F(SaveManagerTest, FileReadsLogTheirTextAtTheDebugLevel) {
    ASSERT_TRUE(eng::writeFileAtomic(data.file("area.json"), "{\"Item\":1}"));
    eng::LogCapture log;
    EXPECT_EQ(SaveManager<Level>::WWWLoad(data.file("area.json")), "{\"Item\":1}");
    // The level check sits inside the loop and would pass unnoticed if no line matched, so the
    // match itself is recorded.
    bool found = false;
    for (const eng::LogLine& line : log.lines())
        if (line.text.find("t_WWW.text=") != std::string::npos) {
            found = true;
            EXPECT_EQ(line.level, eng::LogLevel::Debug);
        }
    EXPECT_TRUE(found);

    // The default echo, whatever this run's TANGRAM_LOG says.
    eng::Log::setEcho(true);
    eng::Log::setEchoLevel(eng::LogLevel::Info);
    ::testing::internal::CaptureStderr();
    SaveManager<Level>::WWWLoad(data.file("area.json"));
    // Shows that the echo and the capture both work; otherwise the missing debug text would prove
    // nothing.
    eng::Log::info("an info line");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const char* env = std::getenv("TANGRAM_LOG");
    // Puts the echo switch back by the environment: off for "quiet", on for another value or none.
    eng::Log::setEcho(!(env && std::string(env) == "quiet"));
    EXPECT_EQ(printed.find("t_WWW.text="), std::string::npos) << printed;
    EXPECT_NE(printed.find("an info line"), std::string::npos);
}

}  // namespace
