// Level, outline and area records: their JSON keys, defaults, deep copies and shape operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/EditorRecords.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"
#include "puzzle/Tools.h"
#include "storage/JsonTools.h"

namespace {

// The unit square, counter-clockwise with y up, split along the diagonal from corner 0 to corner
// 2. The angle of 45 and the differing s values are not defaults, so a copy or a read that drops
// them shows up in a comparison.
ShapeDate square(eng::Vec2 center) {
    ShapeDate s;
    s.index = "sq";
    s.center = center;
    s.rotateAngle = 45;
    s.points = {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}};
    s.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    return s;
}

// Gives each list a different length and each number a value other than its default, so swapped or
// lost fields cannot compare equal by chance.
Level sampleLevel() {
    Level lv;
    lv.index = 12;
    lv.scale = 0.8f;
    lv.tangrams = {square({2, 3}), square({-1, 0.5f})};
    lv.answRotateRef = {0, 3, 7};
    lv.answRotateDegree = {0, 135.5f};
    lv.topicPos = {{0.25f, 0.5f}, {0.75f, 0.5f}};
    return lv;
}

// A closed ring of three vertices at (0, 0), (1, 1) and (2, 4), followed by an empty map that has
// to survive copying too.
Outline sampleOutline() {
    Outline o;
    o.shadows = square({0, 0});
    Map m;
    for (int i = 0; i < 3; ++i) {
        Vert v;
        v.ID = i;
        v.coord = {static_cast<float>(i), static_cast<float>(i * i)};
        v.startSegID = {i};
        // Segment i runs from vertex i to i + 1, so the one that ends at vertex i is its
        // predecessor modulo 3. For vertex 0 that is segment 2, which runs from 2 to 0.
        v.endSegID = {(i + 2) % 3};
        m.verts.push_back(v);
        m.Segs.push_back(Segment{i, i, (i + 1) % 3});
    }
    o.outlines = {m, Map{}};
    return o;
}

// A set, so the order in which keys are written does not matter.
std::set<std::string> keysOf(const nlohmann::json& j) {
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    return keys;
}

}  // namespace

// Whole key sets are compared, so a forgotten key and an extra one both fail. The spellings,
// "scal" and "m_triangleVerts" among them, belong to the file format: changing one would make
// existing files lose that value on reading.
TEST(RecordsJsonTest, KeysAreTheFieldNames) {
    struct Case {
        const char* record;
        nlohmann::json json;
        std::set<std::string> keys;
    };
    // The Level row has no name keys, because a default level has none set and they are then left
    // out.
    const Case cases[] = {
        {"Level",
         Level{},
         {"index", "scale", "tangrams", "answRotateRef", "answRotateDegree", "topicPos"}},
        {"ShapeDate", ShapeDate{}, {"index", "center", "rotateAngle", "points", "triangles"}},
        {"ShapePoint", ShapePoint{}, {"x", "y", "s"}},
        {"Triangle", Triangle{}, {"vertexes"}},
        {"Outline", Outline{}, {"shadows", "outlines"}},
        {"Map", Map{}, {"verts", "Segs"}},
        {"Vert", Vert{}, {"ID", "startSegID", "endSegID", "coord"}},
        {"Segment", Segment{}, {"ID", "startVertID", "endVertID"}},
        {"AreaError", AreaError{}, {"shadowArea", "tArea"}},
        {"FloatArr", FloatArr{}, {"arr"}},
        {"TangramData", TangramData{}, {"pos", "scale", "vertices"}},
        {"TangramLocalData", TangramLocalData{}, {"scale", "tangrams"}},
        {"ShapeSave",
         ShapeSave{},
         {"index", "center", "scal", "points", "curves", "arcs", "arcPivot", "vertStartIndex",
          "vertEndIndex", "lineColor"}},
        {"ShapeSaveV",
         ShapeSaveV{},
         {"index", "points", "pos", "scal", "rotateAngle", "color", "m_triangleVerts"}},
        {"Curve", Curve{}, {"startVertIndex", "endVertIndex", "startTangent", "endTangent"}},
        {"Arc", Arc{}, {"center", "startVertIndex", "endVertIndex", "radius", "angle"}},
        {"MeshOutLineData", MeshOutLineData{}, {"points", "vertStart", "vertEnd"}},
        {"OutLineData", OutLineData{}, {"shadows", "outlines"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(keysOf(c.json), c.keys);
    }
}

TEST(RecordsJsonTest, PointsAndColoursUseComponentKeys) {
    nlohmann::json vert = Vert{};
    EXPECT_EQ(keysOf(vert["coord"]), (std::set<std::string>{"x", "y"}));
    TangramData data;
    // A default record already owns an empty list, so it can be filled without creating one first.
    data.vertices->push_back({1, 2, 3});
    nlohmann::json d = data;
    EXPECT_EQ(keysOf(d["pos"]), (std::set<std::string>{"x", "y", "z"}));
    EXPECT_EQ(keysOf(d["vertices"][0]), (std::set<std::string>{"x", "y", "z"}));
    nlohmann::json v = ShapeSaveV{};
    EXPECT_EQ(keysOf(v["color"]), (std::set<std::string>{"r", "g", "b", "a"}));
}

// Each record is written to text, read back and compared as a whole. The values set first differ
// from the defaults, since a field lost on the way would otherwise return as its default and go
// unnoticed.
TEST(RecordsJsonTest, RecordsSurviveATextRoundTrip) {
    Level lv = sampleLevel();
    EXPECT_EQ(JsonTools::GetItemFromJson<Level>(JsonTools::ToJson(lv)), lv);
    Outline o = sampleOutline();
    EXPECT_EQ(JsonTools::GetItemFromJson<Outline>(JsonTools::ToJson(o)), o);
    AreaError area;
    // The last entry of the last pack and, below it, the first entry of the first: together they
    // show that the full 5 by 100 extent is kept. The -5 shows that the sign is kept as well.
    area.tArea[4].arr[99] = 321;
    area.shadowArea[0].arr[0] = -5;
    EXPECT_EQ(JsonTools::GetItemFromJson<AreaError>(JsonTools::ToJson(area)), area);
    ShapeSave save;
    save.points = {{1, 2, 3}};
    save.curves = {Curve{}};
    save.arcs = {Arc{}};
    save.arcs[0].radius = 2.5f;
    save.lineColor = {"ff0000"};
    EXPECT_EQ(JsonTools::GetItemFromJson<ShapeSave>(JsonTools::ToJson(save)), save);
    ShapeSaveV sv;
    sv.points = {{1, 2}};
    sv.color = {0.5f, 0.25f, 1, 0.75f};
    sv.m_triangleVerts = {Triangle{{2, 1, 0}}};
    EXPECT_EQ(JsonTools::GetItemFromJson<ShapeSaveV>(JsonTools::ToJson(sv)), sv);
}

// The four name fields are optional on writing: an empty one leaves no key. They must pass through
// single items, lists and the deep clone alike, including text outside ASCII and a comma inside a
// name.
TEST(RecordsJsonTest, FigureNamesAreWrittenOnlyWhenSetAndSurviveEveryCopy) {
    Level named = sampleLevel();
    named.name = "Swan, flying";
    named.nameZh = "飞翔的天鹅";
    named.category = "birds";
    named.figure = "swan-flying";
    nlohmann::json j = named;
    EXPECT_EQ(j["name"], "Swan, flying");
    EXPECT_EQ(j["nameZh"], "飞翔的天鹅");
    EXPECT_EQ(j["category"], "birds");
    EXPECT_EQ(j["figure"], "swan-flying");
    EXPECT_EQ(JsonTools::GetItemFromJson<Level>(JsonTools::ToJson(named)), named);
    EXPECT_EQ(Tools::JSONDeepClone(named), named);
    // The unnamed level behind the named one shows that no name spills over to the next item of a
    // list.
    EXPECT_EQ(JsonTools::FromJson<Level>(JsonTools::ToJson(std::vector<Level>{named, Level{}})),
              (std::vector<Level>{named, Level{}}));

    // An abstract figure's record is written exactly as before the names existed.
    const std::set<std::string> oldKeys = {
        "index", "scale", "tangrams", "answRotateRef", "answRotateDegree", "topicPos"};
    EXPECT_EQ(keysOf(nlohmann::json(sampleLevel())), oldKeys);
    Level onlyChinese;
    onlyChinese.nameZh = "鱼";
    // The fields are independent of each other: setting only nameZh adds exactly that one key to
    // the six that are always written.
    EXPECT_EQ(keysOf(nlohmann::json(onlyChinese)), [&] {
        auto k = oldKeys;
        k.insert("nameZh");
        return k;
    }());
}

TEST(RecordsJsonTest, LevelFilesWithoutNamesOrWithUnknownKeysRead) {
    // A file written before the names, and one written by a later version with more keys: both
    // read, the unknown keys skipped.
    const Level old = JsonTools::GetItemFromJson<Level>(
        R"({"Item": {"index": 3, "scale": 0.5, "answRotateRef": [1], "topicPos": []}})");
    EXPECT_EQ(old.index, 3);
    EXPECT_EQ(old.scale, 0.5f);
    EXPECT_TRUE(old.name.empty());
    EXPECT_TRUE(old.nameZh.empty());
    EXPECT_TRUE(old.category.empty());
    EXPECT_TRUE(old.figure.empty());
    // The unknown "credits" holds an object, so nested unknown content has to be skipped as well
    // as a plain string.
    const Level later = JsonTools::GetItemFromJson<Level>(
        R"({"Item": {"index": 3, "name": "Cat", "nameFr": "Chat", "credits": {"by": "x"}}})");
    EXPECT_EQ(later.index, 3);
    EXPECT_EQ(later.name, "Cat");
    // A name of the wrong type is treated as missing.
    EXPECT_TRUE(JsonTools::GetItemFromJson<Level>(R"({"Item": {"name": 5}})").name.empty());
}

// The first value has 13 significant digits, more than single precision can hold. The exact
// comparison would therefore fail if a coordinate passed through a float anywhere between writing
// and reading.
TEST(RecordsJsonTest, ShapePointDoublesKeepFullPrecision) {
    ShapePoint p{0.1234567890123, -98765.4321, 1e-12};
    ShapePoint back = JsonTools::GetItemFromJson<ShapePoint>(JsonTools::ToJson(p));
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
    EXPECT_EQ(back.s, p.s);
}

// Defaults also apply inside nested records: the point that gives only x gets 0 for y and s. The
// scales default to 1 and not 0, and an absent table becomes five packs of 100 zeros.
TEST(RecordsJsonTest, MissingKeysTakeTheDefaults) {
    Level lv = JsonTools::GetItemFromJson<Level>(R"({"Item": {}})");
    EXPECT_EQ(lv, Level{});
    EXPECT_EQ(lv.scale, 1.0f);

    Level noTray = JsonTools::GetItemFromJson<Level>(
        R"({"Item": {"index": 4, "tangrams": [{"points": [{"x": 1}]}]}})");
    EXPECT_TRUE(noTray.topicPos.empty());
    ASSERT_EQ(noTray.tangrams.size(), 1u);
    EXPECT_EQ(noTray.tangrams[0].points[0], (ShapePoint{1, 0, 0}));
    EXPECT_EQ(noTray.tangrams[0].index, "");

    AreaError area = JsonTools::GetItemFromJson<AreaError>(R"({"Item": {}})");
    ASSERT_EQ(area.shadowArea.size(), 5u);
    ASSERT_EQ(area.tArea.size(), 5u);
    for (const auto& pack : area.tArea) EXPECT_EQ(pack.arr, std::vector<int32_t>(100, 0));

    EXPECT_EQ(JsonTools::GetItemFromJson<ShapeSave>(R"({"Item": {}})").index, "0");
    EXPECT_EQ(JsonTools::GetItemFromJson<ShapeSave>(R"({"Item": {}})").scal, 1.0f);
    EXPECT_EQ(JsonTools::GetItemFromJson<TangramLocalData>(R"({"Item": {}})").scale, 1.0f);
}

// A list of the wrong length is rejected as a whole, neither padded nor cut: [2, 0] gives 0, 0, 0
// and a warning that names the field.
TEST(RecordsJsonTest, TriangleNeedsExactlyThreeIndices) {
    struct Case {
        const char* vertexes;
        std::array<int32_t, 3> expected;
        bool warned;
    };
    const Case cases[] = {
        {"[2, 0, 1]", {2, 0, 1}, false},
        {"[2, 0]", {0, 0, 0}, true},
        {"[2, 0, 1, 3]", {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertexes);
        // A new capture for each case, so a warning from one row cannot satisfy the next.
        eng::LogCapture log;
        auto t = JsonTools::GetItemFromJson<Triangle>(std::string(R"({"Item": {"vertexes": )") +
                                                      c.vertexes + "}}");
        EXPECT_EQ(t.vertexes, c.expected);
        EXPECT_EQ(log.contains("vertexes"), c.warned);
    }
}

// The colour exists only in memory: neither "color" nor "_color" is read, and it is not written. A
// deep clone goes through JSON and so loses it, which matters to code that clones a coloured
// shape.
TEST(RecordsJsonTest, PointColourIsNeverSerialised) {
    ShapePoint read = JsonTools::GetItemFromJson<ShapePoint>(
        R"({"Item": {"x": 1, "y": 2, "s": 0, "color": "ff0000", "_color": "00ff00"}})");
    EXPECT_EQ(read.color, "");
    EXPECT_EQ(read.x, 1);

    Level lv = sampleLevel();
    for (auto& shape : lv.tangrams)
        for (auto& p : shape.points) p.color = "ff0000";
    EXPECT_EQ(JsonTools::ToJson(lv).find("ff0000"), std::string::npos);
    Level copy = Tools::JSONDeepClone(lv);
    for (const auto& shape : copy.tangrams)
        for (const auto& p : shape.points) EXPECT_EQ(p.color, "");
    // The colours are cleared in the original before the comparison, which then says that
    // everything except the colour survived the clone.
    for (auto& shape : lv.tangrams)
        for (auto& p : shape.points) p.color.clear();
    EXPECT_EQ(copy, lv);
}

// The clone is changed at two depths, by removing a segment and by moving a vertex. Comparing the
// original with a newly built sample would show a list shared at either level.
TEST(RecordsJsonTest, DeepCopiesAreIndependentOfTheOriginal) {
    Outline original = sampleOutline();
    Outline copy = Tools::JSONDeepClone(original);
    copy.outlines[0].Segs.erase(copy.outlines[0].Segs.begin());
    copy.outlines[0].verts[0].coord = {50, 50};
    EXPECT_EQ(original, sampleOutline());
}

// The vertices sit behind a shared pointer, so an ordinary copy would still point to the same
// list. Cloning through JSON makes a new one with equal contents, which can be turned without
// moving the original.
TEST(RecordsJsonTest, TangramDataReadsIntoANewVertexList) {
    TangramData data;
    data.pos = {1, 2, 3};
    data.vertices->push_back({4, 5, 0});
    auto shared = data.vertices;
    TangramData copy = Tools::JSONDeepClone(data);
    EXPECT_NE(copy.vertices, shared);
    ASSERT_EQ(copy.vertices->size(), 1u);
    EXPECT_EQ((*copy.vertices)[0], (eng::Vec3{4, 5, 0}));
    EXPECT_EQ(copy.pos, data.pos);

    // A null list is written as an empty array and not as null, so a reader finds a list in either
    // case.
    TangramData none;
    none.vertices.reset();
    EXPECT_EQ(nlohmann::json(none)["vertices"], nlohmann::json::array());
}

// Entry takes level and lv counted from 1: (2, 10) reads row 1, column 9, and 150 / 10000 = 0.015.
// A stored 0 is a real tolerance of 0.0, while numbers outside 1 to 5 or 1 to 100 give no value,
// so a caller can tell the two apart.
TEST(AreaErrorTest, EntriesAreTenThousandths) {
    AreaError area;
    area.shadowArea[1].arr[9] = 150;
    area.tArea[4].arr[99] = 20;
    struct Case {
        const std::vector<FloatArr>* table;
        int level, lv;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {&area.shadowArea, 2, 10, 0.015f}, {&area.tArea, 5, 100, 0.002f},
        {&area.tArea, 1, 1, 0.0f},         {&area.tArea, 0, 1, std::nullopt},
        {&area.tArea, 6, 1, std::nullopt}, {&area.tArea, 1, 101, std::nullopt},
        {&area.tArea, 1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.lv));
        auto got = AreaError::Entry(*c.table, c.level, c.lv);
        // Stops the test on a mismatch, so that the expected value is not read from an empty
        // optional below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected);
        }
    }
}

// A table that is present but short replaces the default and is not filled up: one row of two
// numbers stays that way, and an empty array stays empty. Lookups therefore have to go by the real
// sizes; the third entry of two gives no value and not 0.
TEST(AreaErrorTest, ShortTablesFromAFileAreKeptAndLookedUpSafely) {
    auto area = JsonTools::GetItemFromJson<AreaError>(
        R"({"Item": {"shadowArea": [{"arr": [150, 20]}], "tArea": []}})");
    ASSERT_EQ(area.shadowArea.size(), 1u);
    EXPECT_FLOAT_EQ(*AreaError::Entry(area.shadowArea, 1, 1), 0.015f);
    EXPECT_FALSE(AreaError::Entry(area.shadowArea, 1, 3));
    EXPECT_FALSE(AreaError::Entry(area.tArea, 1, 1));
}

// The corners run counter-clockwise, for which the signed area is negative; PolygonArea drops the
// sign. Moving the shape to its centre does not change the area, only the points:
// GetAbsVerts(true) turns corner (1, 1) into (3, 4), while false leaves it relative.
TEST(ShapeDateTest, AreaIsTakenOverTheAbsolutePoints) {
    ShapeDate s = square({2, 3});
    EXPECT_FLOAT_EQ(s.SignedPolygonArea(), -1.0f);
    EXPECT_FLOAT_EQ(s.PolygonArea(), 1.0f);
    auto abs = s.GetAbsVerts(true);
    auto rel = s.GetAbsVerts(false);
    ASSERT_EQ(abs.size(), 4u);
    EXPECT_EQ(abs[2], (eng::Vec2{3, 4}));
    EXPECT_EQ(rel[2], (eng::Vec2{1, 1}));
}

// The points keep their order while x changes sign, so the outline now runs the other way round
// and the signed area goes from -1 to 1. Code that relies on the winding has to expect this after
// a mirror.
TEST(ShapeDateTest, MirrorNegatesXAndTurnsTheWinding) {
    ShapeDate s = square({2, 3});
    s.Mirror();
    EXPECT_EQ(s.points[1].x, -1);
    EXPECT_EQ(s.points[1].y, 0);
    EXPECT_FLOAT_EQ(s.SignedPolygonArea(), 1.0f);
}

// Not a full copy: index, centre, corner positions and triangles are kept, while the turn angle
// and each point's s and colour return to their defaults. Where the s values or the angle are
// needed, the JSON clone keeps them.
TEST(ShapeDateTest, CopyKeepsGeometryAndClearsCarriedValues) {
    ShapeDate s = square({2, 3});
    s.points[0].color = "abc";
    ShapeDate c = s.Copy();
    EXPECT_EQ(c.index, "sq");
    EXPECT_EQ(c.center, s.center);
    EXPECT_EQ(c.triangles, s.triangles);
    EXPECT_EQ(c.rotateAngle, 0.0f);
    ASSERT_EQ(c.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.points[i].GetGoord(), s.points[i].GetGoord());
        EXPECT_EQ(c.points[i].s, 0);
        EXPECT_EQ(c.points[i].color, "");
    }
}

// SetGoord changes only the position, so s stays 3, whereas building from a Vec2 starts with s at
// 0. The point stores doubles and GetGoord narrows them, so 0.1 comes back as the float 0.1f.
TEST(ShapePointTest, ConstructorsAndCoordinates) {
    EXPECT_EQ(ShapePoint(eng::Vec2{1.5f, -2}), (ShapePoint{1.5, -2, 0}));
    ShapePoint p{1, 2, 3};
    p.SetGoord(eng::Vec2{4, 5});
    EXPECT_EQ(p, (ShapePoint{4, 5, 3}));
    p.SetGoord(0.1, 0.2);
    EXPECT_EQ(p.GetGoord().x, 0.1f);
    EXPECT_EQ(p.GetGoord().y, 0.2f);
}

// The given list takes the place of the old one: the two sample pieces are gone and only the new
// one remains.
TEST(EditLevelTest, SetTangramReplacesThePieces) {
    Level lv = sampleLevel();
    EditLevel::SetTangram(lv, {square({9, 9})});
    ASSERT_EQ(lv.tangrams.size(), 1u);
    EXPECT_EQ(lv.tangrams[0].center, (eng::Vec2{9, 9}));
    // Both calls return the same object, so a change made through one reference is seen through
    // every other.
    EXPECT_EQ(&EditLevel::editLevel(), &EditLevel::editLevel());
}
