/*
 * Checks how a version string becomes a build moment and how that moment is printed, then how a
 * download sink joins its pieces. The date tests build on each other: the formatting test uses a
 * version that the parsing test has shown to be readable. The sink tests check returned text and
 * captured log lines side by side.
 */
#include <gtest/gtest.h>

#include "config/BuildDate.h"
#include "config/DownloadHandlerJson.h"
#include "engine/core/Log.h"

using VornikLib::BuildDate;
using VornikLib::DownloadHandlerJson;

namespace {

TEST(BuildDateTest, TheVersionCountsDaysAndHalfSecondsFromTheYear2000) {
    struct Case {
        const char* version;
        int year, month, day, hour, minute, second;
    };
    // The third part counts days and the fourth counts steps of two seconds: 1800 is 3600 seconds,
    // or 01:00. Day 59 is 29 February because January and the first 28 days of that month take
    // days 0 to 58.
    const Case cases[] = {
        {"1.0.6500.1800", 2017, 10, 18, 1, 0, 0},
        {"1.0.0.0", 2000, 1, 1, 0, 0, 0},
        {"2.3.59.43199", 2000, 2, 29, 23, 59, 58},
        {"1.0.366.1", 2001, 1, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto t = BuildDate::DateOf(c.version);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->year, c.year);
        EXPECT_EQ(t->month, c.month);
        EXPECT_EQ(t->day, c.day);
        EXPECT_EQ(t->hour, c.hour);
        EXPECT_EQ(t->minute, c.minute);
        EXPECT_EQ(t->second, c.second);
    }
    // Too few or too many parts, a letter, an empty part, a negative or too large number and a
    // trailing space all give no date.
    for (const char* bad : {"", "1.0.6500", "1.0.6500.1800.1", "1.0.x.1", "1..2.3", "1.0.-1.0",
                            "1.0.70000.0", "1.0.1.2 "})
        EXPECT_FALSE(BuildDate::DateOf(bad)) << bad;
    // This build's own version reads back as a moment.
    EXPECT_TRUE(BuildDate::DateOf(BuildDate::Version()));
    EXPECT_GE(BuildDate::Date().year, 2024);
}

TEST(BuildDateTest, StandardFormatsOfTheInvariantCulture) {
    auto t = *BuildDate::DateOf("1.0.6500.1800");
    struct Case {
        const char* format;
        const char* text;
    };
    // An unknown format falls back to the same text as "G".
    const Case cases[] = {
        {"g", "10/18/2017 01:00"},
        {"G", "10/18/2017 01:00:00"},
        {"d", "10/18/2017"},
        {"D", "Wednesday, 18 October 2017"},
        {"f", "Wednesday, 18 October 2017 01:00"},
        {"s", "2017-10-18T01:00:00"},
        {"u", "2017-10-18 01:00:00Z"},
        {"t", "01:00"},
        {"M", "October 18"},
        {"Y", "2017 October"},
        {"nonsense", "10/18/2017 01:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildDate::ToString(t, c.format), c.text) << c.format;
}

TEST(DownloadHandlerJsonTest, CollectsPiecesAndStopsAtAnEmptyOne) {
    eng::LogCapture log;
    DownloadHandlerJson sink;
    sink.ReceiveContentLength(5);
    EXPECT_TRUE(sink.ReceiveData("[1,"));
    EXPECT_TRUE(sink.ReceiveData("2]"));
    // The pieces stay invisible until CompleteContent, so a reader never sees half a document.
    EXPECT_EQ(sink.GetText(), "");
    sink.CompleteContent();
    EXPECT_EQ(sink.GetText(), "[1,2]");
    EXPECT_FALSE(sink.GetData());
    EXPECT_TRUE(log.contains("DownloadHandlerJson :: ReceiveContentLength - length 5"));
    EXPECT_TRUE(log.contains("DownloadHandlerJson :: ReceiveData - received 3 bytes"));
    EXPECT_TRUE(log.contains("DownloadHandlerJson :: CompleteContent - DOWNLOAD COMPLETE!"));
    EXPECT_TRUE(log.contains("Raw data access is not supported for json object"));

    DownloadHandlerJson stopped;
    // Returning false ends the download, and stopped() remembers it. Completing afterwards leaves
    // the text empty.
    EXPECT_FALSE(stopped.ReceiveData(""));
    EXPECT_TRUE(stopped.stopped());
    EXPECT_TRUE(log.contains("received a null/empty buffer"));
    stopped.CompleteContent();
    EXPECT_EQ(stopped.GetText(), "");

    eng::HttpResponse empty;
    empty.ok = true;
    EXPECT_EQ(DownloadHandlerJson::GetContent(empty), "");
}

}  // namespace
