// File names and reading level, outline and area texts into records.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "puzzle/LevelFiles.h"

// Each name function accepts the mode as text or as a ModeType, and both forms must spell the same
// name. The source file name differs in form: it begins with a slash, has the mode as a folder and
// joins the number with an underscore.
TEST(LevelFilesTest, NamesFollowModeAndPack) {
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {LevelFiles::LevelFileName("Easy", 3), "Easy-Level-3.json"},
        {LevelFiles::OutlineFileName("Rotate", 1), "OutLineData-Rotate-Level-1.json"},
        {LevelFiles::AreaFileName("Hard"), "Hard-Area.json"},
        {LevelFiles::LevelSourceFileName("Master", 5), "/LevelData/Master/Level_5.json"},
        {LevelFiles::LevelFileName(ModeType::Easy, 3), "Easy-Level-3.json"},
        {LevelFiles::OutlineFileName(ModeType::Rotate, 1), "OutLineData-Rotate-Level-1.json"},
        {LevelFiles::AreaFileName(ModeType::Hard), "Hard-Area.json"},
        {LevelFiles::LevelSourceFileName(ModeType::Expert, 2), "/LevelData/Expert/Level_2.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// The second level leaves out topicPos and carries a key the record does not know; neither may
// cause a log line. The triangle of the first level has legs of 2 and 2, so its area is 2 * 2 / 2
// = 2.
TEST(LevelFilesTest, LevelFileWithTwoLevelsSelectsByPuzzleNumber) {
    const char* text = R"({"Items": [
        {"index": 1, "scale": 1, "tangrams": [{"index": "a", "center": {"x": 1, "y": 2},
          "points": [{"x": 0, "y": 0, "s": 0}, {"x": 2, "y": 0, "s": 0}, {"x": 0, "y": 2, "s": 0}],
          "triangles": [{"vertexes": [0, 1, 2]}]}],
         "answRotateRef": [0], "topicPos": [{"x": 0.5, "y": 0.5}]},
        {"index": 2, "scale": 0.5, "tangrams": [], "answRotateRef": [], "unknown": true}
    ]})";
    eng::LogCapture log;
    auto levels = LevelFiles::ReadLevels(text, "Easy-Level-1.json");
    ASSERT_EQ(levels.size(), 2u);
    const Level* second = LevelFiles::Pick(levels, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index, 2);
    EXPECT_EQ(second->scale, 0.5f);
    EXPECT_TRUE(second->topicPos.empty());
    const Level* first = LevelFiles::Pick(levels, 1);
    ASSERT_EQ(first->tangrams.size(), 1u);
    EXPECT_FLOAT_EQ(first->tangrams[0].PolygonArea(), 2.0f);
    EXPECT_EQ(first->tangrams[0].triangles[0].vertexes, (std::array<int32_t, 3>{0, 1, 2}));
    // Puzzle numbers start at 1, so with two levels both 3 and 0 find nothing and give a null
    // pointer instead of a neighbouring level.
    EXPECT_EQ(LevelFiles::Pick(levels, 3), nullptr);
    EXPECT_EQ(LevelFiles::Pick(levels, 0), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Two vertices are joined by two segments running in opposite directions. Segment 1 goes from
// vertex 1 back to vertex 0, so it appears in the startSegID of vertex 1 and the endSegID of
// vertex 0; the vertex lists and the segments must agree on this.
TEST(LevelFilesTest, OutlineFileReadsTheGraph) {
    const char* text = R"({"Items": [{"shadows": {"points": [{"x": 1, "y": 1}]}, "outlines": [
        {"verts": [{"ID": 0, "startSegID": [0], "endSegID": [1], "coord": {"x": 0, "y": 0}},
                   {"ID": 1, "startSegID": [1], "endSegID": [0], "coord": {"x": 3, "y": 4}}],
         "Segs": [{"ID": 0, "startVertID": 0, "endVertID": 1},
                  {"ID": 1, "startVertID": 1, "endVertID": 0}]}]}]})";
    auto outlines = LevelFiles::ReadOutlines(text, "OutLineData-Easy-Level-1.json");
    ASSERT_EQ(outlines.size(), 1u);
    const Map& map = outlines[0].outlines.at(0);
    ASSERT_EQ(map.verts.size(), 2u);
    EXPECT_EQ(map.verts[1].coord, (eng::Vec2{3, 4}));
    EXPECT_EQ(map.verts[1].startSegID, std::vector<int32_t>{1});
    ASSERT_EQ(map.Segs.size(), 2u);
    EXPECT_EQ(map.Segs[1].startVertID, 1);
    EXPECT_EQ(map.Segs[1].endVertID, 0);
}

// The file holds integers in ten-thousandths: 150 becomes 0.015 and 7 becomes 0.0007. Entry counts
// pack and puzzle from 1, so (1, 1) is the first number of the first row.
TEST(LevelFilesTest, AreaFileGivesTolerancesOrTheZeroRecord) {
    auto area = LevelFiles::ReadAreaError(
        R"({"Item": {"shadowArea": [{"arr": [150]}], "tArea": [{"arr": [7]}]}})", "Hard-Area.json");
    EXPECT_FLOAT_EQ(*AreaError::Entry(area.shadowArea, 1, 1), 0.015f);
    EXPECT_FLOAT_EQ(*AreaError::Entry(area.tArea, 1, 1), 0.0007f);

    // Capturing starts after the good read, so the name found in the log can only come from the
    // text that breaks off after its first key.
    eng::LogCapture log;
    auto unread = LevelFiles::ReadAreaError("{\"Item\": ", "Hard-Area.json");
    EXPECT_EQ(unread, AreaError{});
    EXPECT_TRUE(log.contains("Hard-Area.json"));
}

TEST(LevelFilesTest, MalformedFilesGiveEmptyListsAndNameTheFile) {
    eng::LogCapture log;
    EXPECT_TRUE(LevelFiles::ReadLevels("{\"Items\": [{]}", "Easy-Level-2.json").empty());
    EXPECT_TRUE(LevelFiles::ReadOutlines("", "OutLineData-Easy-Level-2.json").empty());
    // One message for each of the two files: the outline file's name contains "Easy-Level-2.json"
    // as well, so searching for the shorter name matches both.
    EXPECT_EQ(log.count("Easy-Level-2.json"), 2);
}

// A field of the wrong type falls back to its default while its neighbours are still read: index
// "7" is text and becomes 0, scale "big" becomes 1, but 0.5 and the list [1] are kept. Two bad
// fields in two different items still produce a single line for the whole file.
TEST(LevelFilesTest, MistypedFieldsInALevelFileWarnOnceAndKeepTheRest) {
    eng::LogCapture log;
    auto levels = LevelFiles::ReadLevels(
        R"({"Items": [{"index": "7", "scale": 0.5}, {"scale": "big", "answRotateRef": [1]}]})",
        "Medium-Level-4.json");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].index, 0);
    EXPECT_EQ(levels[0].scale, 0.5f);
    EXPECT_EQ(levels[1].scale, 1.0f);
    EXPECT_EQ(levels[1].answRotateRef, std::vector<int32_t>{1});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Medium-Level-4.json"));
}
