// Markup parsing: colours, sizes, nesting, and what stays as plain text.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace uitest {
namespace {

using eng::Color;
using eng::ui::RichText;
using eng::ui::TextRun;

// Bytes divided by 255, the same scale the parsed colours must have, because the runs are compared
// with == and no tolerance.
constexpr Color kOrange{0xDE / 255.0f, 0x75 / 255.0f, 0x01 / 255.0f, 1};

TEST(RichText, ParsesRunsOfColourAndSize) {
    // An expected run is its text, colour and size, where {} means that the markup set none.
    // Closing a tag brings back the enclosing value: 20, then 40, then 20 again. Bold and italic
    // tags vanish without splitting the run. A tag whose value cannot be read stays in the text,
    // as does a closing tag with nothing open.
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", {}, {}}}},
        {"", {}},
        {"Complete <color=#DE7501FF><size=32>3</size></color> more stages",
         {{"Complete ", {}, {}}, {"3", kOrange, 32}, {" more stages", {}, {}}}},
        {"<color=#DE7501>a</color>", {{"a", kOrange, {}}}},
        {"<color=#00000080>half</color>", {{"half", Color(0, 0, 0, 128 / 255.0f), {}}}},
        {"<color=\"#DE7501\">q</color>", {{"q", kOrange, {}}}},
        {"<size=20>a<size=40>b</size>c</size>", {{"a", {}, 20}, {"b", {}, 40}, {"c", {}, 20}}},
        {"<b>bold</b> and <i>it</i>", {{"bold and it", {}, {}}}},
        {"去解锁，还需要再完成<color=#DE7501FF><size=32>3</size></color>个\n经典模式关卡。",
         {{"去解锁，还需要再完成", {}, {}}, {"3", kOrange, 32}, {"个\n经典模式关卡。", {}, {}}}},
        // Left open: runs to the end.
        {"x<color=#DE7501>y", {{"x", {}, {}}, {"y", kOrange, {}}}},
        // Not markup: kept as written.
        {"a < b > c", {{"a < b > c", {}, {}}}},
        {"<color=orange>o</color>", {{"<color=orange>o</color>", {}, {}}}},
        {"<color=#12345>o", {{"<color=#12345>o", {}, {}}}},
        {"<size=-3>o", {{"<size=-3>o", {}, {}}}},
        {"</color>x</size>", {{"</color>x</size>", {}, {}}}},
        {"<<color=#DE7501>x", {{"<", {}, {}}, {"x", kOrange, {}}}},
        {"<unknown>x", {{"<unknown>x", {}, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto runs = RichText::parse(c.markup);
        // Stops here when the counts differ, so the loop cannot index past the end of the shorter
        // list.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
            EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << i;
            // Presence was compared above without stopping the test, so both are checked again
            // before they are read.
            if (runs[i].color && c.runs[i].color) {
                EXPECT_EQ(*runs[i].color, *c.runs[i].color) << i;
            }
            EXPECT_EQ(runs[i].size, c.runs[i].size) << i;
        }
    }
}

TEST(RichText, StripKeepsOnlyTheText) {
    // The tags go and the spaces around them stay, so the number keeps one space on each side.
    EXPECT_EQ(RichText::strip("Complete <color=#DE7501FF><size=32>1</size></color> more stage"),
              "Complete 1 more stage");
}

}  // namespace
}  // namespace uitest
