/*
 * Follows analytics reports to their destinations: a line of JSON in the service's event file, a
 * facebookTrack call on the host and, when a collector address is set, an HTTP request. The tests
 * send a report through TrackEvent, then read the file back with lines and the newest host call
 * with lastHostReport. Further tests cover the ad source that is left out, the padded level values
 * and the single start of the service.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/LocalHttpServer.h"
#include "config/ServiceFixture.h"
#include "config/ServiceSettings.h"
#include "services/AnalyticsService.h"
#include "services/Statistics.h"
#include "services/TrackEvent.h"

using namespace VornikLib;

namespace {

class TrackEventTest : public testing_support::ServiceFixture {
protected:
    // Reads the whole file again on each call, so the result holds all events so far, oldest
    // first. A file that does not exist yet gives an empty list, and a line that is not valid JSON
    // throws and fails the test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The host's last facebookTrack arguments.
    const eng::HostArgs& lastHostReport() const {
        for (auto it = host->calls().rbegin(); it != host->calls().rend(); ++it)
            if (it->method == "facebookTrack") return it->args;
        // Static because the function returns a reference, which must stay valid after the return.
        static const eng::HostArgs none;
        return none;
    }
    eng::LogCapture log;
};

using StringMap = std::map<std::string, std::string>;

// The two destinations get different forms of the same report. The file keeps JSON types, while
// the host gets text: 5 becomes "5" and true becomes "True". A report with a name alone is stored
// as the name mapped to "1", but the host gets just the name, with no map.
TEST_F(TrackEventTest, EveryReportReachesTheEventFileAndTheHost) {
    struct Case {
        std::function<void()> report;
        const char* event;
        nlohmann::json params;
        eng::HostArgs host;
    };
    const Case cases[] = {
        {[] { TrackEvent::Track("Share", "Share", "Share"); },
         "Share",
         {{"Share", "Share"}},
         {std::string("Share"), StringMap{{"Share", "Share"}}}},
        {[] { TrackEvent::Track("Review", "Review", ""); },
         "Review",
         {{"Review", ""}},
         {std::string("Review"), StringMap{{"Review", ""}}}},
        {[] { TrackEvent::Track("receive_gift"); },
         "receive_gift",
         {{"receive_gift", "1"}},
         {std::string("receive_gift")}},
        {[] {
             // With a parameter list the second argument appears in neither output; the event name
             // and the list are what count.
             TrackEvent::Track(
                 "Level", "unused",
                 EventParams{{"n", int64_t{5}}, {"ok", true}, {"name", std::string("x")}});
         },
         "Level",
         {{"n", 5}, {"ok", true}, {"name", "x"}},
         {std::string("Level"), StringMap{{"n", "5"}, {"ok", "True"}, {"name", "x"}}}},
        {[] { TrackEvent::TrackVideoShow(AD_ADMOB); },
         "show_video",
         {{"ad_name", "AD_ADMOB1.0.0_3"}},
         {std::string("show_video"), StringMap{{"ad_name", "AD_ADMOB1.0.0_3"}}}},
        {[] { TrackEvent::TrackClickMoreGame("orlune"); },
         "click_moregame",
         {{"app_name", "orlune"}},
         {std::string("click_moregame"), StringMap{{"app_name", "orlune"}}}},
    };
    // Runs on across the rows, because the file is not emptied between them: the first report must
    // leave one line, the second two, and so on.
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.report();
        auto all = lines();
        // An assertion that stops the test, since back() on an empty list below would be
        // undefined.
        ASSERT_EQ(all.size(), ++n);
        EXPECT_EQ(all.back()["event"], c.event);
        EXPECT_EQ(all.back()["params"], c.params);
        EXPECT_EQ(lastHostReport(), c.host);
    }
    EXPECT_TRUE(log.contains("--track Share Share Share"));
}

TEST_F(TrackEventTest, CompetitorShowsReportNothing) {
    // Unlike AD_ADMOB above, this source must leave no trace in the file or on the host.
    TrackEvent::TrackInterShow(AD_COMPETITOR);
    TrackEvent::TrackVideoShow(AD_COMPETITOR);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(host->count("facebookTrack"), 0);
}

// Three digits is a minimum width, not a limit. Level 3 with stage 12 gives "003" and "012",
// joined as "003012", while a total of 1234 is kept whole and gives "0031234".
TEST_F(TrackEventTest, LevelCompleteValuesArePaddedToThreeDigits) {
    struct Case {
        bool first;
        const char* mode;
        int level, stage;
        int64_t total;
        const char* name;
        const char* index;
        const char* totalText;
    };
    const Case cases[] = {
        {true, "Easy", 3, 12, 1234, "First ClearStageEasy", "003012", "0031234"},
        {false, "Rotate", 1, 5, 7, "Again ClearStageRotate", "001005", "001007"},
        {true, "Master", 5, 100, 500, "First ClearStageMaster", "005100", "005500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackEvent::ClearStageName(c.first, c.mode), c.name);
        EXPECT_EQ(TrackEvent::StageIndex(c.level, c.stage), c.index);
        EXPECT_EQ(TrackEvent::ClearTotal(c.level, c.total), c.totalText);
    }
}

TEST_F(TrackEventTest, TheServiceStartsOncePerProcess) {
    // Set before the first component exists, because the start line already names the channel and
    // the stored event repeats it.
    host->setResult("getChannelName", std::string("vivo"));
    engine().createObject("Statistics").addComponent<Statistics>();
    // A second component must not start the service again, so the start line is still counted
    // once.
    engine().createObject("Statistics again").addComponent<Statistics>();
    EXPECT_EQ(log.count("talking data start...channel vivo"), 1);
    EXPECT_TRUE(AnalyticsService::instance().started());
    TrackEvent::Track("OpenLog", "channel", "vivo");
    auto all = lines();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["channel"], "vivo");
    EXPECT_EQ(all[0]["account"].get<std::string>().size(), 32u);
    // The account id is kept for the next run; the application key is written nowhere.
    EXPECT_EQ(prefs().getString("AnalyticsDeviceId"), all[0]["account"]);
    EXPECT_EQ(all[0].dump().find("TALKINGDATA"), std::string::npos);
}

TEST_F(TrackEventTest, ACollectorReceivesEachReportAsOneRequest) {
    testing_support::LocalHttpServer server;
    // Status 204 with an empty body: the collector has nothing to send back for a report to count
    // as delivered.
    server.set("/collect", {204, ""});
    ServiceSettings::instance().analyticsCollector = server.url("/collect");
    TrackEvent::Track("Share", "Share", "a b&c=d");
    // The request does not have to be finished when Track returns, so the loop is run until the
    // server has seen it.
    ASSERT_TRUE(runUntil([&] { return server.hits("/collect") == 1; }));
    ServiceSettings::instance().analyticsCollector = "http://collector.example.net/collect";
    TrackEvent::Track("Share", "Share", "x");
    EXPECT_TRUE(log.contains("collector refused"));
    // The refused collector costs nothing locally: both reports are in the file.
    EXPECT_EQ(lines().size(), 2u);
}

}  // namespace
