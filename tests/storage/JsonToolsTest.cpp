// The data-file wrappers and the field codec: what is written, what is read back, and how
// unreadable or mistyped input degrades without throwing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage/JsonHelper.h"
#include "storage/JsonTools.h"

namespace {

// A small record holding one field of each kind the codec knows.
struct Probe {
    // Defaults differ from zero where possible, so tests can tell a field that kept its default
    // from one that was read as 0.
    int32_t count = 7;
    float ratio = 0.5f;
    std::string name = "probe";
    eng::Vec2 at{1, 2};
    eng::Color tint{0.1f, 0.2f, 0.3f, 0.4f};
    std::vector<int32_t> list;
    std::vector<Probe> children;
    // Floats are compared exactly, so the round-trip tests need them to come back as the same
    // value, not a close one.
    bool operator==(const Probe&) const = default;
};

void to_json(nlohmann::json& j, const Probe& v) {
    j = nlohmann::json::object();
    JsonTools::Put(j, "count", v.count);
    JsonTools::Put(j, "ratio", v.ratio);
    JsonTools::Put(j, "name", v.name);
    JsonTools::Put(j, "at", v.at);
    JsonTools::Put(j, "tint", v.tint);
    JsonTools::Put(j, "list", v.list);
    // Each child goes through this same function, so nesting works to whatever depth the record
    // has.
    JsonTools::Put(j, "children", v.children);
}

void from_json(const nlohmann::json& j, Probe& v) {
    // Starting from a default record is what gives missing and mistyped keys their default values.
    v = Probe{};
    JsonTools::Get(j, "count", v.count);
    JsonTools::Get(j, "ratio", v.ratio);
    JsonTools::Get(j, "name", v.name);
    JsonTools::Get(j, "at", v.at);
    JsonTools::Get(j, "tint", v.tint);
    JsonTools::Get(j, "list", v.list);
    JsonTools::Get(j, "children", v.children);
}

// Gives every field a value other than its default, so a field dropped by the codec shows up in a
// comparison. The first child stays a plain default, and the clone test relies on its empty list.
Probe sample() {
    Probe p;
    p.count = -3;
    p.ratio = 0.7f;
    p.name = "two words";
    p.at = {-1.5f, 3.25f};
    p.tint = {1, 0, 0.5f, 1};
    p.list = {1, 2, 3};
    p.children = {Probe{}, Probe{}};
    p.children[1].count = 11;
    return p;
}

}  // namespace

TEST(JsonToolsWrapperTest, SingleRecordIsWrappedAsItemAndReadsBackEqual) {
    std::string text = JsonTools::ToJson(sample());
    auto parsed = nlohmann::json::parse(text);
    ASSERT_TRUE(parsed.is_object());
    // The wrapper holds one key and nothing beside it.
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_TRUE(parsed.contains("Item"));
    EXPECT_EQ(JsonTools::GetItemFromJson<Probe>(text), sample());
}

// The key depends on the call: ToJson on a vector writes "Items", ToJsonList writes "ItemList",
// and each is read by its matching function. JsonHelper has to produce and accept the same "Items"
// text.
TEST(JsonToolsWrapperTest, ArraysAndListsUseTheirOwnKeys) {
    std::vector<Probe> items{sample(), Probe{}};
    std::string asItems = JsonTools::ToJson(items);
    std::string asList = JsonTools::ToJsonList(items);
    EXPECT_TRUE(nlohmann::json::parse(asItems).contains("Items"));
    EXPECT_TRUE(nlohmann::json::parse(asList).contains("ItemList"));
    EXPECT_EQ(JsonTools::FromJson<Probe>(asItems), items);
    EXPECT_EQ(JsonHelper::FromJson<Probe>(asItems), items);
    EXPECT_EQ(JsonTools::GetListFromJson<Probe>(asList), items);
    EXPECT_EQ(JsonHelper::ToJson(items), asItems);
}

TEST(JsonToolsWrapperTest, PrettyPrintIndentsAndCompactDoesNot) {
    std::vector<Probe> items{sample()};
    std::string compact = JsonTools::ToJson(items, false);
    std::string pretty = JsonTools::ToJson(items, true);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    // Looks for a line break, four spaces and the key, which fixes the indent width at four.
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
    EXPECT_EQ(JsonTools::FromJson<Probe>(pretty), items);
}

// As a double, 0.7f is about 0.69999999, so writing it through a plain widening would put that
// long form in the file.
TEST(JsonToolsWrapperTest, FloatsAreWrittenInTheirShortestForm) {
    Probe p;
    p.ratio = 0.7f;
    std::string text = JsonTools::ToJson(p);
    EXPECT_NE(text.find("\"ratio\":0.7"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.699999"), std::string::npos) << text;
}

// Each text goes to four readers. The two list readers return nothing, TryGetItemFromJson reports
// failure, and GetItemFromJson falls back to a default record. None of them throws.
TEST(JsonToolsReadTest, UnreadableTextsGiveEmptyResultsAndOneErrorNamingTheSource) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The last two rows carry all three wrapper keys, so each reader meets its own fault. In
    // "Items": [{}, 3] the first element is readable, yet one bad element empties the whole list.
    const Case cases[] = {
        {"empty text", ""},
        {"truncated", "{\"Items\": [ {\"count\": 1}"},
        {"not JSON", "hello"},
        {"array at the top", "[{\"count\": 1}]"},
        {"wrapper missing", "{\"Other\": []}"},
        {"wrapper of the wrong kind", "{\"Items\": 5, \"Item\": [], \"ItemList\": \"x\"}"},
        {"element of the wrong kind", "{\"Items\": [{}, 3], \"Item\": 3, \"ItemList\": [null]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        EXPECT_TRUE(JsonTools::FromJson<Probe>(c.text, "Easy-Level-1.json").empty());
        EXPECT_TRUE(JsonTools::GetListFromJson<Probe>(c.text, "Easy-Level-1.json").empty());
        EXPECT_FALSE(JsonTools::TryGetItemFromJson<Probe>(c.text, "Easy-Level-1.json"));
        EXPECT_EQ(JsonTools::GetItemFromJson<Probe>(c.text, "Easy-Level-1.json"), Probe{});
        // One line from each of the four calls, counted afresh because the capture is created per
        // row.
        EXPECT_EQ(log.count("Easy-Level-1.json"), 4);
        for (const auto& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Error);
    }
}

// Unknown keys are accepted inside the record and beside the wrapper, whatever they hold, without
// a log line.
TEST(JsonToolsReadTest, MissingAndUnknownKeysKeepDefaultsSilently) {
    eng::LogCapture log;
    Probe p = JsonTools::GetItemFromJson<Probe>(
        R"({"Item": {"name": "x", "extra": {"deep": [1, 2]}, "Extra2": null}, "more": 1})");
    Probe expected;
    expected.name = "x";
    EXPECT_EQ(p, expected);
    EXPECT_TRUE(log.lines().empty());
}

TEST(JsonToolsReadTest, DeeplyNestedUnknownValuesAreSkippedWithoutRecursion) {
    // Deep enough that a reader calling itself once per bracket would be likely to run out of
    // stack.
    const int depth = 200000;
    std::string text = R"({"Item": {"count": 2, "deep": )" + std::string(depth, '[') +
                       std::string(depth, ']') + "}}";
    EXPECT_EQ(JsonTools::GetItemFromJson<Probe>(text).count, 2);
    // Created after the successful read, so it captures just the second one, where the brackets
    // are never closed.
    eng::LogCapture log;
    EXPECT_FALSE(JsonTools::TryGetItemFromJson<Probe>(std::string(depth, '['), "deep.json"));
    EXPECT_TRUE(log.contains("deep.json"));
}

TEST(JsonToolsWrapperTest, StringLiteralsAreWrittenAsStrings) {
    nlohmann::json j = nlohmann::json::object();
    // A literal could turn into a pointer and then a bool when an overload is picked, so the
    // stored value is checked to be the text.
    JsonTools::Put(j, "name", "literal");
    EXPECT_EQ(j["name"], "literal");
}

// A misfit inside a record costs that field, not the record: the field keeps its default and one
// warning names the key. Contrast a wrong "Item" itself, which makes the read fail.
TEST(JsonToolsReadTest, ValuesOfTheWrongTypeAreTreatedAsMissing) {
    struct Case {
        const char* what;
        const char* item;
        const char* firstKey;
    };
    // 2147483648 is one more than the largest 32-bit integer, and 1e300 is far beyond the float
    // limit of about 3.4e38. A list with one bad element is dropped whole. For the point with a
    // bad component the warning names the inner key x, not at.
    const Case cases[] = {
        {"string for an int", R"({"count": "12"})", "count"},
        {"fraction for an int", R"({"count": 3.5})", "count"},
        {"int beyond 32 bits", R"({"count": 2147483648})", "count"},
        {"bool for a float", R"({"ratio": true})", "ratio"},
        {"float beyond float range", R"({"ratio": 1e300})", "ratio"},
        {"null for a string", R"({"name": null})", "name"},
        {"number for a point", R"({"at": 4})", "at"},
        {"string in a point", R"({"at": {"x": "1", "y": 9}})", "x"},
        {"list holding a string", R"({"list": [1, "2", 3]})", "list"},
        {"object for a list", R"({"list": {"0": 1}})", "list"},
        {"child that is not a record", R"({"children": [{}, 1]})", "children"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        std::string text = std::string(R"({"Item": )") + c.item + "}";
        auto p = JsonTools::TryGetItemFromJson<Probe>(text, "probe.json");
        ASSERT_TRUE(p);
        // The point row is the exception to keeping defaults: its bad x reads as 0, not as the
        // default 1.
        Probe expected;
        // A point with one bad component keeps the good one.
        if (std::string(c.firstKey) == "x") expected.at = {0, 9};
        EXPECT_EQ(*p, expected);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
        EXPECT_TRUE(log.contains("probe.json"));
        EXPECT_TRUE(log.contains(std::string("\"") + c.firstKey + "\""));
    }
}

// Misfits are added up over all records and their children: the text "a", the 5 for a name and the
// array for the nested count make three. The whole number 2 is fine for a float and is not
// counted.
TEST(JsonToolsReadTest, SeveralMisfitsInOneTextGiveOneWarning) {
    eng::LogCapture log;
    auto items = JsonTools::FromJson<Probe>(
        R"({"Items": [{"count": "a", "ratio": 2}, {"name": 5, "children": [{"count": []}]}]})",
        "pack.json");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].count, 7);
    EXPECT_EQ(items[0].ratio, 2.0f);
    EXPECT_EQ(items[1].name, "probe");
    ASSERT_EQ(items[1].children.size(), 1u);
    EXPECT_EQ(items[1].children[0].count, 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("pack.json"));
    EXPECT_TRUE(log.contains("3 value(s)"));
}

// A number with a fraction part of zero counts as whole, so 3.0 reads as 3 and -0.0 as 0. Both
// ends of the 32-bit range are allowed, and none of these values may cause a warning.
TEST(JsonToolsReadTest, IntegersAcceptWholeFloatsAndTheFullRange) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    const Case cases[] = {
        {"3.0", 3}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"0", 0}, {"-0.0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        eng::LogCapture log;
        auto p = JsonTools::GetItemFromJson<Probe>(std::string(R"({"Item": {"count": )") + c.value +
                                                   "}}");
        EXPECT_EQ(p.count, c.expected);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(JsonToolsDeepCloneTest, CopyIsEqualAndIndependent) {
    Probe original = sample();
    Probe copy = JsonTools::DeepClone(original);
    EXPECT_EQ(copy, original);
    // Changes a list two levels down, where a copy that shared its children with the original
    // would give itself away.
    copy.children[0].list.push_back(99);
    EXPECT_TRUE(original.children[0].list.empty());
}
