/*
 * Checks how downloaded settings travel from text to live state. ConfigValue turns text into
 * numbers, ConfigDocument accepts or rejects a whole body, and ProcessItemData applies the
 * accepted key and value pairs to the Configuration, timer, result and prefs singletons. Bad input
 * is handled at two levels: a malformed body is refused as a whole, while a bad value inside a
 * good list is skipped alone. Since the targets are singletons, the tests that apply items rely on
 * the fixture's reset to start from defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdRequestTimer.h"
#include "ads/InterTiming.h"
#include "config/AntiAddictionMonitor.h"
#include "config/ConfigDocument.h"
#include "config/ConfigValue.h"
#include "config/Configuration.h"
#include "config/ServiceFixture.h"
#include "config/TarnConfigRequest.h"
#include "services/Common.h"

using VornikLib::AdRequestTimer;
using VornikLib::Common;
using VornikLib::ConfigDocument;
using VornikLib::ConfigItem;
using VornikLib::Configuration;
using VornikLib::ConfigValue;
using VornikLib::TarnConfigRequest;

namespace {

// Each text goes through both parsers, and an empty optional means refusal. The integer parser
// takes no fraction or exponent, so "1e2" is 100 as a float but not an integer.
TEST(ConfigValueTest, WholeNumbersOnlyAndFiniteFloats) {
    struct Case {
        const char* text;
        std::optional<int32_t> integer;
        std::optional<float> real;
    };
    // The large values probe the type limits: 2147483648 is one above the int32_t maximum yet fits
    // a float, while 1e40 is beyond the float range and must be refused rather than become
    // infinity.
    const Case cases[] = {
        {"120", 120, 120.0f},
        {" 45 ", 45, 45.0f},
        {"+7", 7, 7.0f},
        {"-3", -3, -3.0f},
        {"2.5", std::nullopt, 2.5f},
        {"1e2", std::nullopt, 100.0f},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e40", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfigValue::ParseInt(c.text), c.integer);
        EXPECT_EQ(ConfigValue::ParseFloat(c.text), c.real);
    }
}

class ProcessItemDataTest : public testing_support::ServiceFixture {
protected:
    void apply(std::vector<ConfigItem> items) { TarnConfigRequest::ProcessItemData(items, false); }
    Configuration& config() { return Configuration::instance(); }
};

// One item on a given channel, with or without diagnostics: what it changes.
TEST_F(ProcessItemDataTest, KeysRangesAndChannelPrefixes) {
    using Check = std::function<bool()>;
    // One row is one item applied to a fresh state. The check is a callable because the state it
    // reads exists only after the item has been applied; for a refused item it expects the
    // default.
    struct Case {
        const char* channel;
        bool diagnostics;
        ConfigItem item;
        Check changed;
    };
    auto interPeriod = [](float v) {
        return [v] { return Configuration::instance().InterShowPeriod == v; };
    };
    auto p1 = [](int v) { return [v] { return AdRequestTimer::state().adP1CheckTime == v; }; };
    // Looks at the live field and the stored value together. The fallback of 90 equals the field's
    // default, so a refused item passes whether the key is absent or holds 90.
    auto authTime = [](int v) {
        return [v] {
            return Configuration::instance().AuthAntiTime == v &&
                   eng::PrefStore::instance().getInt("AuthAntiTime", 90) == v;
        };
    };
    auto anti = [](bool v) { return [v] { return Configuration::instance().AntiEnable == v; }; };
    auto realName = [](bool v) {
        return [v] { return Configuration::instance().RealNameEnable == v; };
    };
    auto splash = [](bool v) {
        return [v] { return TarnConfigRequest::results().SplashFetch == v; };
    };
    // The fallback of -1 is not an expected value in the table, so a lost key can't pass as a kept
    // one.
    auto verified = [](int v) {
        return [v] { return eng::PrefStore::instance().getInt("UserVerifiedStat", -1) == v; };
    };
    // The rows sit on both sides of each limit: AdTimer_P1 takes 30 and 120 but refuses 29 and
    // 121, leaving 45. Diagnostics do not loosen that range, yet they let AuthAntiTime go down to
    // 5 and let UserVerifiedStat be written. Prefixed keys count only when the prefix is the
    // current channel, and an empty channel name doesn't turn "_splash" into a match.
    const Case cases[] = {
        {"vivo", false, {"InterPeriod", "120.5"}, interPeriod(120.5f)},
        {"vivo", false, {"InterPeriod", "soon"}, interPeriod(90)},
        {"vivo", false, {"InterPeriod", "nan"}, interPeriod(90)},
        {"vivo", false, {"interperiod", "30"}, interPeriod(90)},
        {"vivo", false, {"AdTimer_P1", "29"}, p1(45)},
        {"vivo", false, {"AdTimer_P1", "30"}, p1(30)},
        {"vivo", false, {"AdTimer_P1", "120"}, p1(120)},
        {"vivo", false, {"AdTimer_P1", "121"}, p1(45)},
        {"vivo", true, {"AdTimer_P1", "121"}, p1(45)},
        {"vivo", false, {"AuthAntiTime", "44"}, authTime(90)},
        {"vivo", false, {"AuthAntiTime", "45"}, authTime(45)},
        {"vivo", false, {"AuthAntiTime", "1440"}, authTime(1440)},
        {"vivo", false, {"AuthAntiTime", "5"}, authTime(90)},
        {"vivo", true, {"AuthAntiTime", "5"}, authTime(5)},
        {"vivo", false, {"huawei_anti", "1"}, anti(false)},
        {"vivo", false, {"vivo_anti", "1"}, anti(true)},
        {"vivo", false, {"vivo_anti", "2"}, anti(false)},
        {"vivo", false, {"vivo_realname", "1"}, realName(true)},
        {"oppo", false, {"vivo_realname", "1"}, realName(false)},
        {"oppo", false, {"oppo_splash", "0"}, splash(false)},
        {"oppo", false, {"oppo_splash", "1"}, splash(true)},
        {"xiaomi", false, {"oppo_splash", "1"}, splash(false)},
        {"", false, {"_splash", "1"}, splash(false)},
        {"vivo", false, {"UserVerifiedStat", "1"}, verified(2)},
        {"vivo", true, {"UserVerifiedStat", "1"}, verified(1)},
        {"vivo", true, {"UserVerifiedStat", "3"}, verified(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.diagnostics ? " diag " : " ") + c.item.conKey +
                     "=" + c.item.conValue);
        // The framework runs SetUp and TearDown once per test, not once per row. Calling them here
        // in reverse order closes the previous state and opens a new one, so a value accepted by
        // one row can't satisfy the next.
        TearDown();
        SetUp();
        // Starts from 2 so that an ignored "1" and a refused "3" both show up as an unchanged 2.
        prefs().setInt("UserVerifiedStat", 2);
        host->setResult("getChannelName", std::string(c.channel));
        Common::instance().logOpen = c.diagnostics;
        apply({c.item});
        EXPECT_TRUE(c.changed());
    }
}

// Limits are inclusive: for AuthAntiTime the values 44 and 1441 must change nothing, while 45 and
// 1440 must reach both the field and the prefs.
TEST_F(ProcessItemDataTest, PlayTimeLimitRangesAreEnforcedAtBothEnds) {
    struct Case {
        const char* key;
        int low, high;
        int Configuration::*field;
    };
    const Case cases[] = {
        {"UnauthAntiTime", 30, 4320, &Configuration::UnauthAntiTime},
        {"AuthAntiTime", 45, 1440, &Configuration::AuthAntiTime},
        {"AuthAntiTimeWeekend", 90, 1440, &Configuration::AuthAntiTimeWeekend},
        {"AntiPeriodT1", 0, 8, &Configuration::AntiPeriodT1},
        {"AntiPeriodT2", 22, 24, &Configuration::AntiPeriodT2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = config().*c.field;
        // The outside values have to come first, because an accepted value stores the key and
        // hasKey would then be true.
        for (int outside : {c.low - 1, c.high + 1}) {
            apply({{c.key, std::to_string(outside)}});
            EXPECT_EQ(config().*c.field, before);
            EXPECT_FALSE(prefs().hasKey(c.key));
        }
        for (int inside : {c.low, c.high}) {
            apply({{c.key, std::to_string(inside)}});
            EXPECT_EQ(config().*c.field, inside);
            EXPECT_EQ(prefs().getInt(c.key, -1), inside);
        }
    }
}

// Items are applied in list order, so InterPeriod ends at 75 rather than 60, and the unreadable
// "oops" doesn't stop the later "99" for the same key. The refused "-1" leaves HuaweiAdsReqTimes
// at its default of 3.
TEST_F(ProcessItemDataTest, TheLaterOfTwoItemsWinsAndBadValuesAreSkippedOneByOne) {
    apply({{"InterPeriod", "60"},
           {"AdTimer_P2", "oops"},
           {"HuaweiReqTimes", "-1"},
           {"InterPeriod", "75"},
           {"AdTimer_P2", "99"},
           {"shutdown", "yes"},
           {"marketid", "m1"}});
    EXPECT_EQ(config().InterShowPeriod, 75);
    EXPECT_EQ(AdRequestTimer::state().adP2CheckTime, 99);
    EXPECT_EQ(config().HuaweiAdsReqTimes, 3);
    EXPECT_EQ(TarnConfigRequest::results().Shutdown, "yes");
    EXPECT_EQ(TarnConfigRequest::results().MarketId, "m1");
    // Zero is a valid request count, unlike -1, and any of these non-zero AdTest numbers is enough
    // to switch test ads on.
    apply({{"HuaweiReqTimes", "0"}, {"AdTest", "2"}});
    EXPECT_EQ(config().HuaweiAdsReqTimes, 0);
    EXPECT_TRUE(Common::instance().adTestOpen);
    // Unreadable text must not be taken for 0, so the switch stays as the previous item left it.
    apply({{"AdTest", "zero"}});
    EXPECT_TRUE(Common::instance().adTestOpen);
    apply({{"AdTest", "0"}});
    EXPECT_FALSE(Common::instance().adTestOpen);
}

// Both items ask for "off" on their own channel, so the switches can only end up on because the
// disabled SDK overrides them.
TEST_F(ProcessItemDataTest, ADisabledChannelSdkForcesBothLimitSwitchesOn) {
    host->setResult("isSDKEnable", false);
    host->setResult("getChannelName", std::string("huawei"));
    apply({{"huawei_anti", "0"}, {"huawei_realname", "0"}});
    EXPECT_TRUE(config().AntiEnable);
    EXPECT_TRUE(config().RealNameEnable);
}

// "0" must not create a clock at all. "1" creates one that resumes at the stored 60 seconds; no
// frame runs before the check, so the time hasn't moved on.
TEST_F(ProcessItemDataTest, AdTimeStoreContinuesThePacingClockFromTheSavedValue) {
    prefs().setFloat(VornikLib::InterTiming::COUNT_TIME, 60);
    apply({{"AdTimeStore", "0"}});
    EXPECT_FALSE(VornikLib::InterTiming::HasClock());
    apply({{"AdTimeStore", "1"}});
    ASSERT_TRUE(VornikLib::InterTiming::HasClock());
    EXPECT_FLOAT_EQ(VornikLib::InterTiming::GetCurrTime(), 60);
}

// The monitor already exists and has had a frame when the item arrives, so the new state has to be
// pushed into it and not merely saved. Diagnostics must be on, as the item is ignored otherwise.
TEST_F(ProcessItemDataTest, DiagnosticVerificationStateReachesALiveMonitor) {
    auto& m = engine().createObject("Anti").addComponent<VornikLib::AntiAddictionMonitor>();
    loop->frame();
    Common::instance().logOpen = true;
    apply({{"UserVerifiedStat", "0"}});
    EXPECT_EQ(m.userVerified, VornikLib::UserVerifiedStat::AdultAuth);
}

TEST(ConfigDocumentTest, OnlyAnArrayOfTextPairsIsAccepted) {
    struct Case {
        const char* what;
        std::string body;
        bool accepted;
    };
    // The "wrapper escape" row would turn into a valid object with two Items keys if it were
    // pasted into the wrapper unchecked, so the body has to be valid by itself. The row with a NUL
    // passes an explicit length, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"a list", R"([{"conKey":"InterPeriod","conValue":"120"}])", true},
        {"an empty list", "[]", true},
        {"extra fields", R"([{"conKey":"a","conValue":"b","id":3}])", true},
        {"empty body", "", false},
        {"an object", R"({"conKey":"a","conValue":"b"})", false},
        {"a number value", R"([{"conKey":"InterPeriod","conValue":120}])", false},
        {"a missing value", R"([{"conKey":"InterPeriod"}])", false},
        {"a bare string", R"(["InterPeriod"])", false},
        {"truncated", R"([{"conKey":"InterPeriod","conValue":"12)", false},
        {"trailing text", R"([] garbage)", false},
        {"a wrapper escape", R"([], "Items": [{"conKey":"AdTest","conValue":"1"}])", false},
        {"invalid UTF-8", std::string("[{\"conKey\":\"a\",\"conValue\":\"\xff\"}]"), false},
        {"a NUL inside", std::string("[{\"conKey\":\0\xff]", 15), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto items = ConfigDocument::ReadConfig(c.body, &why);
        EXPECT_EQ(items.has_value(), c.accepted);
        // A reason is given exactly when the body is refused.
        EXPECT_EQ(why.empty(), c.accepted);
    }
    EXPECT_EQ(ConfigDocument::WrapConfig("[]"), "{\"Items\":[]}");
}

// Here the body is a bare run of comma-separated objects without the enclosing brackets, so
// "{...},{...}" gives two items. The "early close" row would close a surrounding list and open
// another, and must be refused.
TEST(ConfigDocumentTest, DistributionItemsAreObjectsWithListTables) {
    struct Case {
        const char* what;
        std::string body;
        size_t items;  // 0: rejected
    };
    const Case cases[] = {
        {"one item", R"({"v":1,"inters":[{"i":1,"n":"admob","a":3,"g":1}]})", 1},
        {"two items", R"({"v":1},{"v":2})", 2},
        {"nothing", "", 0},
        {"a table that is not a list", R"({"inters":{"n":"admob"}})", 0},
        {"a number", "3", 0},
        {"an early close", R"({"v":1}]}, {"Items":[{"v":2})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto items = ConfigDocument::ReadAdDistribution(c.body);
        EXPECT_EQ(items ? items->size() : 0u, c.items);
    }
    // Parses the first row again to check that the table's contents arrive, not just the item
    // count.
    auto one = ConfigDocument::ReadAdDistribution(cases[0].body);
    ASSERT_TRUE(one && one->at(0).inters.size() == 1);
    EXPECT_EQ(one->at(0).inters[0].n, "admob");
    EXPECT_EQ(one->at(0).inters[0].a, 3);
}

}  // namespace
