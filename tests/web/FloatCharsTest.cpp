// The browser build's float conversions against the desktop standard library's: the same
// results for the inputs the game parses (configuration values, rich-text sizes, JSON).
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "engine/platform/web/FloatChars.h"

namespace {

// Runs the browser build's float parser and formatter where the standard library's own can serve
// as the measure. Each text is parsed by both, as float and as double, and the error code, end
// position and value must agree. Formatting is checked against fixed texts and by parsing the
// result back. Both outputs start at -7, which is not among the inputs, so a failed parse that
// writes to its output shows up.
template <typename T>
void expectSameParse(const std::string& text) {
    T ours = T(-7), theirs = T(-7);
    auto a = eng::web::parseFloating(text.data(), text.data() + text.size(), ours);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    // NaN is not equal even to itself, so for it only the code and the end position are compared.
    if (b.ec == std::errc() && !std::isnan(theirs)) {
        EXPECT_EQ(ours, theirs) << '"' << text << '"';
    }
    if (b.ec != std::errc()) {
        EXPECT_EQ(ours, T(-7)) << "changed on failure: \"" << text << '"';
    }
}

TEST(FloatChars, ParsesLikeTheStandardLibrary) {
    // std::from_chars takes no leading space or plus sign and reads as far as the number goes:
    // "1.5.2" gives 1.5 and stops at the second dot, "0x1p3" gives 0 and stops at the x, "1e+"
    // gives 1 and stops at the e.
    for (const char* text : {"0",
                             "1.5",
                             "-2.25",
                             "3e2",
                             "1E-3",
                             ".5",
                             "5.",
                             "12abc",
                             "1.5.2",
                             "inf",
                             "-INF",
                             "nan",
                             "0x1p3",
                             "-0x10",
                             "1e",
                             "1e+",
                             "",
                             "+1",
                             " 1",
                             "-",
                             "abc",
                             "1e40",
                             "1e-50",
                             "340282346638528859811704183484516925440",
                             "0.1000000000000000055511151231257827"}) {
        // Both types are needed: 1e40 and 1e-50 are out of range for float but ordinary values for
        // double.
        expectSameParse<float>(text);
        expectSameParse<double>(text);
    }
}

template <typename T>
std::string format(T value) {
    char buf[64];
    auto r = eng::web::formatFloating(buf, buf + sizeof buf, value);
    EXPECT_EQ(r.ec, std::errc());
    // The length comes from r.ptr, not from a terminating zero.
    return std::string(buf, r.ptr);
}

TEST(FloatChars, FormatsTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"},
                 {1.0f, "1"},
                 {-2.5f, "-2.5"},
                 {0.3f, "0.3"},
                 {1e-7f, "1e-07"},
                 {123456.0f, "123456"},
                 {1.0f / 3.0f, "0.33333334"}};
    // Shortest means no more digits than it takes to read the same float back: 0.1f needs one, a
    // third needs all eight of 0.33333334.
    for (const auto& c : cases) EXPECT_EQ(format(c.value), c.text);
    for (float v : {0.1f, 1e30f, -3.4e38f, 1.17549435e-38f, 6.02e23f, 0.7071068f}) {
        std::string text = format(v);
        float back = 0;
        eng::web::parseFloating(text.data(), text.data() + text.size(), back);
        // No tolerance: the text must lead back to exactly the same float.
        EXPECT_EQ(back, v) << text;
    }
    std::string d = format(0.1);
    EXPECT_EQ(d, "0.1");
    EXPECT_EQ(format(std::numeric_limits<float>::infinity()), "inf");
}

TEST(FloatChars, ReportsATooSmallBuffer) {
    char buf[3];
    auto r = eng::web::formatFloating(buf, buf + sizeof buf, 0.333f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    // "0.333" needs five characters and the buffer has three. On this error the pointer is the
    // buffer's end, as with std::to_chars, and does not mark the end of a usable text.
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
