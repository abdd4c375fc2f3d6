/*
 * Checks how the weights and groups that AdsManager keeps for each network turn into calls on the
 * recording host. A parsed document or SetInterValue writes the tables, the enable step sets flags
 * in AdBridge, and the single network bridges consult those flags before they show or load.
 * Requests made through AdsManager carry index 0 whatever network is passed, while a network
 * bridge sends its own index.
 */
#include "AdsFixture.h"
#include "ads/AdBridge.h"
#include "ads/Ading.h"
#include "ads/AdsManager.h"
#include "ads/AndroidCNAds.h"
#include "ads/ApplovinBridge.h"
#include "ads/ChartboostBridge.h"
#include "ads/CompetitorSetup.h"
#include "ads/IronsrcBridge.h"
#include "engine/core/Log.h"
#include "storage/JsonHelper.h"

namespace ads_test {
namespace {

using namespace VornikLib;

class AdsManagerTest : public AdsFixture {};

// Wraps the given text as the "inters" list of a single item. It is spliced in raw, so it must be
// a complete JSON array, brackets included.
std::vector<AdItem> document(const std::string& inters) {
    return JsonHelper::FromJson<AdItem>(
        R"({"Items":[{"v":3,"g":"x","c":"y","banners":[],"inters":)" + inters +
        R"(,"videos":[]}]})");
}

TEST_F(AdsManagerTest, DefaultTablesFollowTheRegistry) {
    AdsManager& ads = AdsManager::instance();
    // Position is the AdType value, so the 4 at position 4 - 1 = 3 belongs to applovin.
    // Interstitials and videos share these groups, whereas every banner starts in group 1.
    const int32_t groups[AD_NUM] = {1, 1, 2, 4, 1, 2, 3, 4, 2, 1, 1};
    for (int32_t i = 0; i < AD_NUM; ++i) {
        SCOPED_TRACE(AD_NAME[i]);
        EXPECT_EQ(ads.GetCurrentBanners()[i], (VersionAd{i, AD_NAME[i], 0, 1}));
        EXPECT_EQ(ads.InterVersionAds()[i], (VersionAd{i, AD_NAME[i], 0, groups[i]}));
        EXPECT_EQ(ads.VideoVersionAds()[i], (VersionAd{i, AD_NAME[i], 0, groups[i]}));
    }
    eng::LogCapture log;
    ads.PrintInterValue();
    EXPECT_TRUE(
        log.contains("inter:{gdt:0,admob:0,chartboost:0,applovin:0,ironsrc:0,vungle:0,"
                     "unity:0,facebook:0,bytedance:0,upltv:0,competitor:0,}"));
}

TEST_F(AdsManagerTest, DocumentStartsAWeightedNetworkOnce) {
    AdsManager& ads = AdsManager::instance();
    auto doc = document(R"([{"i":1,"n":"admob","a":3,"g":1}])");
    ASSERT_EQ(doc.size(), 1u);
    ads.SetAdValue(doc);
    EXPECT_EQ(ads.InterVersionAds()[AD_ADMOB].a, 3);
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_ADMOB), 1);
    EXPECT_EQ(indices("initAds"), std::vector<int64_t>{AD_ADMOB});
    // Applying the same weight again must leave the running network alone, so the total stays at
    // one initAds.
    ads.SetAdValue(doc);
    EXPECT_EQ(host->count("initAds"), 1);
}

TEST_F(AdsManagerTest, EntriesWithUnknownOrMiscasedKeysChangeNothing) {
    AdsManager& ads = AdsManager::instance();
    auto before = ads.InterVersionAds();
    // Both entries carry the valid index 1, so a match on the index alone would change admob. The
    // name has to match too, including its case.
    for (const char* entries :
         {R"([{"i":1,"n":"AdMob","a":3,"g":1}])", R"([{"i":1,"n":"mopub","a":3,"g":1}])"}) {
        ads.SetAdValue(document(entries));
        EXPECT_EQ(ads.InterVersionAds(), before) << entries;
    }
    EXPECT_EQ(host->count("initAds"), 0);
}

TEST_F(AdsManagerTest, OnlyTheFirstItemOfADocumentApplies) {
    // The first item moves ironsrc to weight 2 and group 5. The weight 9 for vungle sits in the
    // second item, so vungle keeps its default of 0.
    auto items = JsonHelper::FromJson<AdItem>(
        R"({"Items":[{"banners":[{"i":4,"n":"ironsrc","a":2,"g":5}]},
                     {"banners":[{"i":5,"n":"vungle","a":9,"g":1}]}]})");
    AdsManager::instance().SetAdValue(items);
    EXPECT_EQ(AdsManager::instance().GetCurrentBanners()[AD_IRONSRC],
              (VersionAd{4, "ironsrc", 2, 5}));
    EXPECT_EQ(AdsManager::instance().GetCurrentBanners()[AD_VUNGLE].a, 0);
    AdsManager::instance().SetAdValue({});  // an empty document is ignored
}

TEST_F(AdsManagerTest, EnableStepStartsEachKindOfBridgeItsOwnWay) {
    struct Case {
        AdType net;
        int initAds;  // host initAds calls the start makes
    } cases[] = {{AD_GDT, 0},       {AD_ADMOB, 1},  {AD_CHARTBOOST, 1}, {AD_APPLOVIN, 0},
                 {AD_IRONSRC, 1},   {AD_VUNGLE, 1}, {AD_UNITY, 0},      {AD_FACEBOOK, 1},
                 {AD_BYTEDANCE, 0}, {AD_UPLTV, 0},  {AD_COMPETITOR, 0}};
    // Weights set in earlier rounds stay in the table. In chartboost's round admob still has
    // weight 1, yet the expected count is 1 and not 2, so the step must also skip networks that
    // already run.
    for (const Case& c : cases) {
        host->clear();
        AdsManager::instance().SetInterValue(c.net, AD_NAME[c.net], 1, 1);
        AdsManager::instance().AdEnableInit();
        EXPECT_EQ(AdBridge::instance().IsAdEnable(c.net), 1) << AD_NAME[c.net];
        EXPECT_EQ(host->count("initAds"), c.initAds) << AD_NAME[c.net];
    }
}

TEST_F(AdsManagerTest, SlotRequestsGoToTheHostWithIndexZero) {
    AdsManager& ads = AdsManager::instance();
    setReady("isInterReady", true);
    EXPECT_TRUE(ads.IsInterReady(AD_IRONSRC));
    ads.ShowADInter();
    ads.ShowADBanner(BOTTOM_Y_15);
    ads.PreLoadInter(AD_VUNGLE);
    // The capture opens after the load for AD_VUNGLE, so it sees one preload line, while the host
    // has recorded both loadInter calls.
    eng::LogCapture log;
    ads.PreLoadInter();
    ads.RemoveADBanner();
    EXPECT_EQ(log.count("--start preload inter"), 1);
    EXPECT_TRUE(log.contains("--ads remove banner"));
    for (const char* m : {"isInterReady", "showInter", "showBanner", "loadInter"})
        for (int64_t index : indices(m)) EXPECT_EQ(index, 0) << m;
    EXPECT_EQ(host->count("loadInter"), 2);
    // Removing a banner through AdsManager is only logged; no removeBanner call reaches the host.
    EXPECT_EQ(host->count("removeBanner"), 0);
}

TEST_F(AdsManagerTest, StartAndFinishHandlersAreReplaced) {
    AdsManager& ads = AdsManager::instance();
    int started = 0, finished = 0;
    ads.NotifyAdStarted();  // none set: nothing happens
    ads.SetAdStarted([&] { started += 1; });
    ads.SetAdStarted([&] { started += 10; });
    ads.SetAdFinished([&] { ++finished; });
    ads.NotifyAdStarted();
    ads.NotifyAdFinished();
    // 10 and not 11: the second SetAdStarted replaced the first handler instead of adding to it.
    EXPECT_EQ(started, 10);
    EXPECT_EQ(finished, 1);
}

TEST_F(AdsManagerTest, DisabledBridgesSendNothingAndEnabledOnesUseTheirIndex) {
    IronsrcBridge& iron = IronsrcBridge::instance();
    iron.InterShow();
    iron.BannerPreLoad();
    EXPECT_FALSE(iron.InterReady());
    EXPECT_TRUE(host->calls().empty());
    iron.Init();  // starting is never gated
    EXPECT_EQ(indices("initAds"), std::vector<int64_t>{AD_IRONSRC});

    AdBridge::instance().SetAdEnable(AD_IRONSRC, 1);
    iron.InterShow();
    iron.ShowBanner(0, 1);
    iron.VideoPreLoad();  // this network has no video load
    EXPECT_EQ(indices("showInter"), std::vector<int64_t>{AD_IRONSRC});
    EXPECT_EQ(indices("showBanner"), std::vector<int64_t>{AD_IRONSRC});
    EXPECT_EQ(host->count("loadVideo"), 0);

    ApplovinBridge::instance().InterShow();
    EXPECT_FALSE(Ading::instance().ading);
    AdBridge::instance().SetAdEnable(AD_APPLOVIN, 1);
    ApplovinBridge::instance().InterShow();
    EXPECT_TRUE(Ading::instance().ading);
    // The one showInter is still the earlier ironsrc call. Applovin's InterShow takes the Ading
    // lock without adding a host call of that name.
    EXPECT_EQ(host->count("showInter"), 1);
}

TEST_F(AdsManagerTest, BridgeHostCallsHaveTheProductsArguments) {
    AdBridge& bridge = AdBridge::instance();
    bridge.ImpactFeedBack(3);
    bridge.UnderageTimeOut(2);
    bridge.ShowLeftTimeDialog(5);
    // Stops the test here if a call is missing, because the lines below index into the list.
    ASSERT_EQ(host->calls().size(), 3u);
    const auto& shock = host->calls()[0].args;
    ASSERT_EQ(shock.size(), 2u);
    // The list {1, 20} and the -1 are what the host receives; the 3 given to ImpactFeedBack
    // appears in neither.
    EXPECT_EQ(std::get<std::vector<int64_t>>(shock[0]), (std::vector<int64_t>{1, 20}));
    EXPECT_EQ(eng::hostInt(shock[1]), -1);
    EXPECT_EQ(indices("underageTimeOut"), std::vector<int64_t>{2});
    EXPECT_EQ(indices("showLeftTimeDialog"), std::vector<int64_t>{5});
    bridge.SetInterLoadPriority(0);
    EXPECT_EQ(CompetitorSetup::state().interLoadPriority, 0);
    EXPECT_EQ(bridge.IsAdEnable(AD_NUM), 0);  // out of range reads as disabled
}

}  // namespace
}  // namespace ads_test
