/*
 * Tests the table of ad unit settings: loading it from a file or from text, checking the form of
 * each value, and handing the codes to the host at start-up. Problems show in two places, the list
 * from MisformedSettings and the log, and the tests read both. Values may be checked and passed on
 * but must not appear in the log.
 */
#include "AdsFixture.h"
#include "ads/AdUnitCode.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace ads_test {
namespace {

using VornikLib::AdUnitCode;

class AdUnitCodeTest : public AdsFixture {};

TEST_F(AdUnitCodeTest, ShippedFileGivesEverySettingInItsForm) {
    // Capturing starts before the load, so a complaint made while reading the file is caught.
    eng::LogCapture log;
    AdUnitCode codes;
    ASSERT_TRUE(codes.Load(AdUnitCode::DefaultFile()));
    EXPECT_TRUE(codes.MisformedSettings().empty());
    EXPECT_FALSE(log.contains("Ad unit codes"));
    EXPECT_EQ(codes.Get("THIS_APP_NAME"), "orlune");
}

TEST_F(AdUnitCodeTest, StartUpHandsTheCodesInUseToTheHostInOrder) {
    AdUnitCode& codes = AdUnitCode::instance();
    codes.InitAdUnitCode();
    struct Expected {
        const char* method;
        std::vector<const char*> settings;
    } expected[] = {
        {"setChartboost", {"CHARTBOOST_APP_ID", "CHARTBOOST_APP_SIGNATURE"}},
        {"setVungle", {"VUNGLE_APP_ID", "VUNGLE_BANNER", "VUNGLE_INTER", "VUNGLE_VIDEO"}},
        {"setAdmob", {"ADMOB_INTER_ID_LOW", "ADMOB_VIDEO_ID_LOW"}},
        {"setFacebook", {"FACEBOOK_INTER_ID_LOW", "FACEBOOK_VIDEO_ID_LOW"}},
        {"setIron", {"IRONSRC_APP_ID"}},
    };
    // An exact count rules out extra calls and also guards the indexing below. Calls are compared
    // by position, so their order is part of the test.
    ASSERT_EQ(host->calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& call = host->calls()[i];
        EXPECT_EQ(call.method, expected[i].method);
        ASSERT_EQ(call.args.size(), expected[i].settings.size()) << call.method;
        // Arguments are compared with the loaded settings, not with fixed text, so new codes in
        // the file do not break the test. A swap of two arguments does.
        for (size_t a = 0; a < call.args.size(); ++a)
            EXPECT_EQ(eng::hostString(call.args[a]), codes.Get(expected[i].settings[a]))
                << call.method << " " << a;
    }
}

TEST_F(AdUnitCodeTest, ValuesOutOfFormAreNamedWithoutTheirValue) {
    // Each value misses its form in its own way. The AdMob interstitial, for example, has the
    // tilde of an app id where an ad unit id has a slash.
    struct Case {
        const char* setting;
        const char* value;
    } cases[] = {
        {"TALKINGDATA_APP_KEY", "0123456789abcdef0123456789ABCDEF"},  // lower-case digits
        {"CHARTBOOST_APP_ID", "00000000000000000000000"},             // 23 digits
        {"VUNGLE_INTER", "INTER-123456"},
        {"IRON_INTER_LOW", "x"},  // must stay empty
        {"ADMOB_INTER_ID_LOW", "ca-app-pub-0000000000000000~0000000000"},
        {"FACEBOOK_VIDEO_ID_LOW", "000000000000000-000000000000000"},
        {"ADMOB_APP_ID", "ca-app-pub-1"},  // a placeholder word only
    };
    for (const Case& c : cases) {
        // Each case starts from the shipped file, which has no misformed setting, so the list must
        // hold exactly the one changed here.
        AdUnitCode codes;
        codes.Load(AdUnitCode::DefaultFile());
        codes.Set(c.setting, c.value);
        EXPECT_EQ(codes.MisformedSettings(), std::vector<std::string>{c.setting}) << c.setting;
    }
    eng::LogCapture log;
    AdUnitCode codes;
    // Three different mistakes in one text: a known setting with a bad value, an unknown name, and
    // a number where a string belongs. The second argument is the name the messages begin with.
    codes.LoadText(R"({"IRONSRC_APP_ID":"secret-looking","UNKNOWN":"1","VUNGLE_APP_ID":5})",
                   "codes.json");
    EXPECT_TRUE(log.contains("codes.json: IRONSRC_APP_ID does not have its form"));
    EXPECT_TRUE(log.contains("codes.json: unknown setting UNKNOWN"));
    EXPECT_TRUE(log.contains("codes.json: VUNGLE_APP_ID is not a string"));
    // The message names the setting; its value must stay out of the log.
    EXPECT_FALSE(log.contains("secret-looking"));
}

TEST_F(AdUnitCodeTest, MissingOrBrokenFileLeavesEverySettingEmpty) {
    eng::LogCapture log;
    AdUnitCode codes;
    // Set beforehand so that the empty result below proves that a failed load clears old values,
    // not merely that nothing was read.
    codes.Set("IRONSRC_APP_ID", "0000abcd");
    EXPECT_FALSE(codes.Load("/nonexistent/AdUnitCode.json"));
    EXPECT_TRUE(log.contains("/nonexistent/AdUnitCode.json"));
    EXPECT_EQ(codes.Get("IRONSRC_APP_ID"), "");
    testing_support::TempDir dir("tangram-codes");
    // The JSON stops after the colon. The text to parse is the first argument; the path is there
    // for the message.
    EXPECT_FALSE(codes.LoadText("{\"IRONSRC_APP_ID\":", dir.file("broken.json")));
    EXPECT_TRUE(log.contains("broken.json is not a JSON object"));
}

}  // namespace
}  // namespace ads_test
