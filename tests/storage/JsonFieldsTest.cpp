// Records that declare their fields once: the walks over the list must write the same text and
// read with the same lenient rules (defaults, ignored keys, one warning naming the first
// misfit) as a codec written by hand, field by field, in the same order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage/JsonFields.h"

namespace {

// Covers a number, a float, a text, a point, a list of its own type and a text that is written
// just when set. The defaults are not zero or empty where that helps, so a kept default can be
// told from a value that was read as zero.
struct Listed {
    int32_t count = 7;
    float ratio = 0.5f;
    std::string name = "probe";
    eng::Vec2 at{1, 2};
    std::vector<Listed> children;
    std::string note;

    // The order matters: reads follow it, so it decides which misfit a warning names first.
    static constexpr auto fields =
        std::tuple{field("count", &Listed::count),       field("ratio", &Listed::ratio),
                   field("name", &Listed::name),         field("at", &Listed::at),
                   field("children", &Listed::children), fieldWhenSet("note", &Listed::note)};

    bool operator==(const Listed&) const = default;
};

// Found by nlohmann through the argument type, which is also how the nested children are
// converted.
void to_json(nlohmann::json& j, const Listed& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Listed& v) { JsonFields::Read(j, v); }

// The same record with its codec written out by hand.
struct ByHand {
    // These defaults must stay equal to those of Listed, or the comparison fails on items that
    // leave keys out.
    int32_t count = 7;
    float ratio = 0.5f;
    std::string name = "probe";
    eng::Vec2 at{1, 2};
    std::vector<ByHand> children;
    std::string note;
};

void to_json(nlohmann::json& j, const ByHand& v) {
    j = nlohmann::json::object();
    JsonTools::Put(j, "count", v.count);
    JsonTools::Put(j, "ratio", v.ratio);
    JsonTools::Put(j, "name", v.name);
    JsonTools::Put(j, "at", v.at);
    JsonTools::Put(j, "children", v.children);
    // The counterpart of fieldWhenSet: an empty note leaves no key behind.
    if (!v.note.empty()) JsonTools::Put(j, "note", v.note);
}

void from_json(const nlohmann::json& j, ByHand& v) {
    // Clears what the target held, so absent keys end up as defaults instead of old values.
    v = ByHand{};
    JsonTools::Get(j, "count", v.count);
    JsonTools::Get(j, "ratio", v.ratio);
    JsonTools::Get(j, "name", v.name);
    JsonTools::Get(j, "at", v.at);
    JsonTools::Get(j, "children", v.children);
    JsonTools::Get(j, "note", v.note);
}

// What a read leaves behind: the record written back, and the log.
template <class T>
std::pair<std::string, std::vector<std::string>> readBack(const std::string& item) {
    // Has to exist before the read, or the warnings would be missed.
    eng::LogCapture log;
    auto read = JsonTools::TryGetItemFromJson<T>(R"({"Item": )" + item + "}", "probe.json");
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    // A failed read becomes the word "nothing", so failures can be compared like any other result.
    // The item 3 takes this path because it is not a record.
    return {read ? JsonTools::ToJson(*read) : "nothing", lines};
}

}  // namespace

TEST(JsonFieldsTest, ReadsAndWritesExactlyAsAHandWrittenCodec) {
    const char* items[] = {
        R"({})",
        R"({"count": 3, "ratio": 0.7, "name": "two words", "at": {"x": -1.5, "y": 3.25}})",
        R"({"children": [{"count": 1}, {"note": "inner"}], "note": "outer"})",
        R"({"note": ""})",
        R"({"unknown": {"deep": [1, 2]}, "Count": 4, "count": 5})",
        R"({"count": "12"})",
        R"({"ratio": true, "count": 3.5, "note": 5})",
        R"({"at": {"x": "1", "y": 9}, "children": [{}, 1]})",
        R"({"children": [{"count": []}], "name": null})",
        R"(3)",
    };
    for (const char* item : items) {
        SCOPED_TRACE(item);
        // The hand-written codec supplies the expected value, both for the text and for the log
        // lines.
        EXPECT_EQ(readBack<Listed>(item), readBack<ByHand>(item));
    }
}

TEST(JsonFieldsTest, TheWarningNamesTheFirstMisfitInListOrder) {
    eng::LogCapture log;
    // The text has note first, but count leads the field list, so count is named. All three values
    // are misfits, hence the 3.
    JsonTools::GetItemFromJson<Listed>(R"({"Item": {"note": 1, "ratio": "x", "count": "y"}})",
                                       "probe.json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "probe.json: ignored 3 value(s) of the wrong type, the first under \"count\"");
}

TEST(JsonFieldsTest, FieldsWrittenOnlyWhenSetAreLeftOutWhileEmpty) {
    Listed plain;
    Listed noted;
    noted.note = "kept";
    EXPECT_FALSE(nlohmann::json(plain).contains("note"));
    EXPECT_EQ(nlohmann::json(noted)["note"], "kept");
    // The copy must keep the note although the key is optional.
    EXPECT_EQ(JsonTools::DeepClone(noted), noted);
}

TEST(JsonFieldsTest, ReadingStartsFromADefaultRecord) {
    Listed target;
    target.name = "old";
    target.note = "old";
    target.children = {Listed{}};
    // With count as the one key present, name returns to "probe", and note and children become
    // empty.
    from_json(nlohmann::json{{"count", 1}}, target);
    Listed expected;
    expected.count = 1;
    EXPECT_EQ(target, expected);
}
