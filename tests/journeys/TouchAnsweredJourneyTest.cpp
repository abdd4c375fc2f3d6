// Every touch is answered: a control that cannot act says why with the floating tip, in the
// player's language. A new player meets them in this order: the controls switched off during
// the guided first puzzle, a restart with every piece still in the tray, a hint when every
// hint already shows, a hint and a skip with none left and no video to earn one, and a locked
// puzzle in the level list.
#include "engine/core/DeviceLanguage.h"
#include "journeys/JourneyFixture.h"
#include "widgets/TipPopup.h"

namespace {

struct Texts {
    const char* locale;
    const char* dragPut;
    const char* piecesInTray;
    const char* allHintsShown;
    const char* noVideo;
    const char* stageLocked;
};

const Texts kEnglish{"en_US.UTF-8",
                     "Drag and Drop",
                     "All pieces are in the tray",
                     "Every hint is already showing",
                     "No resource",
                     "Complete the previous stage first"};
const Texts kChinese{"zh_CN.UTF-8",    "拖动放置", "拼块都在托盘里",
                     "提示已全部显示", "暂无资源", "请先完成上一关"};

void PrintTo(const Texts& t, std::ostream* os) { *os << t.locale; }

// The device language, set before the game starts (it is read once at start-up).
struct DeviceLanguageIs {
    explicit DeviceLanguageIs(const char* locale) { eng::DeviceLanguage::setOverride(locale); }
    ~DeviceLanguageIs() { eng::DeviceLanguage::reset(); }
};

class TouchAnsweredJourney : public ::testing::WithParamInterface<Texts>,
                             private DeviceLanguageIs,
                             public JourneyFixture {
protected:
    TouchAnsweredJourney() : DeviceLanguageIs(GetParam().locale) {}

    // The tip shown since the last call (empty when none was), and forgets it.
    std::string NewTip() {
        VornikLib::TipPopup* tip = VornikLib::TipPopup::instance();
        if (!tip || !tip->popUp || !tip->popUp->activeSelf()) return "";
        std::string text = tip->text;
        tip->text.clear();
        return text;
    }
    // A tap at the centre of a control, whether or not it can act.
    bool TapAt(const std::string& path) {
        std::optional<eng::Vec2> p = sim.uiPoint(path);
        if (!p) return false;
        sim.tapScreen(*p);
        return true;
    }
};

TEST_P(TouchAnsweredJourney, ControlsThatCannotActSayWhy) {
    const Texts& t = GetParam();
    ASSERT_TRUE(WaitTop(UIPanelType::GameStart));
    ASSERT_NE(VornikLib::TipPopup::instance(), nullptr);

    // The guided first puzzle: the title bar's pause and the dimmed bottom row answer with the
    // guide's instruction.
    ASSERT_TRUE(Tap("classic_Btn"));
    ASSERT_TRUE(WaitPlayable());
    ASSERT_TRUE(Wait([&] { return Guide().curGuideType == GuideType::Move; }, 240));
    NewTip();
    ASSERT_TRUE(TapAt("pause_Btn"));
    EXPECT_EQ(NewTip(), t.dragPut);
    EXPECT_EQ(Top(), UIPanelType::Game);
    ASSERT_TRUE(TapAt("prompt_Btn"));
    EXPECT_EQ(NewTip(), t.dragPut);
    EXPECT_EQ(sim.facade()->promptNum(), 3);

    ASSERT_TRUE(FollowTheHand());
    ASSERT_TRUE(WaitTop(UIPanelType::GameOver));
    ASSERT_TRUE(Tap("next_Btn"));
    ASSERT_TRUE(WaitPlayable());
    ASSERT_EQ(GameLabel(), "Level 1 - 002");

    // Restart with every piece still in the tray.
    NewTip();
    ASSERT_TRUE(Tap("refresh_Btn"));
    EXPECT_EQ(NewTip(), t.piecesInTray);

    // Hints until every piece's place shows; one more spends nothing and says so.
    sim.facade()->promptNum(9);
    for (int i = 0; i < Play().PieceCount(); ++i) ASSERT_TRUE(Tap("prompt_Btn"));
    EXPECT_EQ(NewTip(), "");
    ASSERT_TRUE(Tap("prompt_Btn"));
    EXPECT_EQ(NewTip(), t.allHintsShown);
    EXPECT_EQ(sim.facade()->promptNum(), 9 - Play().PieceCount());

    // A hint and a skip with none left, and no rewarded video ready.
    sim.facade()->promptNum(0);
    ASSERT_TRUE(Tap("prompt_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::MovieFree));
    ASSERT_TRUE(Tap("movieBtn"));
    EXPECT_EQ(NewTip(), t.noVideo);
    ASSERT_TRUE(Tap("FreeBG/Close_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Game));
    sim.facade()->skipNum(0);
    ASSERT_TRUE(Game()->SkipForm());
    ASSERT_TRUE(Tap("skipLv_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::SkipOffer));
    ASSERT_TRUE(Tap("movieBtn"));
    EXPECT_EQ(NewTip(), t.noVideo);
    ASSERT_TRUE(Tap("FreeBG/Close_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Game));

    // A locked puzzle in the level list.
    ASSERT_TRUE(Tap("back_Btn"));
    ASSERT_TRUE(WaitTop(UIPanelType::Levels));
    ASSERT_EQ(Key("Easy", 1, 8), -1);
    ASSERT_TRUE(Tap("lvGroup/Lv8"));
    EXPECT_EQ(NewTip(), t.stageLocked);
    EXPECT_EQ(Top(), UIPanelType::Levels);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TouchAnsweredJourney, ::testing::Values(kEnglish, kChinese),
                         [](const ::testing::TestParamInfo<Texts>& info) {
                             return std::string(info.param.locale).substr(0, 2);
                         });

}  // namespace
