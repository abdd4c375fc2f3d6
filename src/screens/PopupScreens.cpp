// The templates of the level complete screen and the pop-ups: their object trees in the house
// look, with the named children the screens look up, and the screen components that drive
// them. Pop-ups are cards over a dimmed screen. Texts that belong to the templates (tips,
// invitation, button labels) are chosen by the device language when the template is built.
#include <string>

#include "app/GameFacade.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "screens/CommetPanel.h"
#include "screens/DeblockPanel.h"
#include "screens/GameOverPanel.h"
#include "screens/HintConfirmPanel.h"
#include "screens/MovieFreePanel.h"
#include "screens/PanelBuilders.h"
#include "screens/PausePanel.h"
#include "screens/ScreenKit.h"
#include "screens/SettingPanel.h"
#include "screens/SkipConfirmPanel.h"
#include "screens/SkipOfferPanel.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using namespace ScreenKit;

// Anchor points as fractions of the parent, x to the right and y upwards. Offsets from kTop are
// therefore negative to move down into the card, as the title's -40, and those from kBottom
// positive, as the 48 under most confirm buttons.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopRight{1, 1};

// Without a GameFacade the answer is no, so Pick falls back to the English text.
bool Chinese() {
    GameFacade* f = GameFacade::Instance();
    return f && f->isChineseLanguge == 1;
}

const char* Pick(const char* en, const char* ch) { return Chinese() ? ch : en; }

// T is deduced from the component, so a panel field gets a handle of its own type without naming
// it at the call. The inner template keyword is required because the member belongs to a dependent
// type.
template <class T>
eng::Handle<T> H(T& component) {
    return component.template handle<T>();
}

// A pop-up's veil and card.
GameObject& PopupCard(GameObject& root, const std::string& cardName, Vec2 size,
                      Vec2 pos = {0, 40}) {
    // The dim is made before the card, so that the card lies over it.
    SetUpScreenRoot(root);
    MakeDim(root);
    return MakeCard(root, cardName, size, pos);
}

// The text may be empty: the video offers pass "" and MovieFreeOffer::awake fills it from
// TitleText().
eng::ui::Text& CardTitle(GameObject& card, const std::string& text) {
    return MakeText(card, "title", text, 52, kTop, {0, -40}, {420, 80}, kOrange);
}

eng::ui::Button& CloseButton(GameObject& card) {
    return MakeIconButton(card, "Close_Btn", kTopRight, {-22, -22}, 76, "close", nullptr, kPaper,
                          kWhite);
}

eng::ui::Text& Tip(GameObject& card, const std::string& name, const std::string& text, Vec2 pos,
                   Vec2 size) {
    // The size is a real limit here: with Wrap a long text breaks into lines inside it instead of
    // running out sideways.
    auto& t = MakeText(card, name, text, 34, kCentre, pos, size, kBrown);
    t.horizontalOverflow = eng::ui::HorizontalWrapMode::Wrap;
    t.lineSpacing = 1.15f;
    return t;
}

// The video offers' card: title, the reward with its "+1", the close button and the video
// button with its play part ("movie_Btn") and countdown ("number").
void BuildVideoOffer(GameObject& root, MovieFreeOffer& panel, const std::string& icon,
                     const std::string& tip) {
    // The card's name is part of a lookup: MovieFreeOffer::awake finds the close button as
    // "FreeBG/Close_Btn", which is also why no handle is stored for it below. Renaming either one
    // would leave closeBtn empty.
    GameObject& card = PopupCard(root, "FreeBG", {600, 640});
    panel.title = H(CardTitle(card, ""));
    CloseButton(card);
    MakeImage(card, "reward", icon, kCentre, {-40, 90}, {190, 190});
    MakeText(card, "plus", "+1", 64, kCentre, {110, 70}, {140, 90}, kOrange);
    Tip(card, "tip", tip, {0, -70}, {500, 90});
    // The button's own label stays empty because its face is made of two children on the same
    // spot. SetMovieChildren finds them by the names "movie_Btn" and "number" directly under the
    // button and shows one at a time.
    auto& movie = MakeButton(card, "movieBtn", kBottom, {0, 48}, {380, 112}, "", nullptr);
    GameObject& play = Node(movie.gameObject(), "movie_Btn", kCentre, {0, 0}, {340, 100});
    MakeImage(play, "Icon", "video_white", {0, 0.5f}, {40, 0}, {76, 76}, kWhite);
    MakeText(play, "Text", Pick("Watch", "观看视频"), 44, kCentre, {40, 0}, {220, 80}, kWhite);
    auto& number =
        MakeText(movie.gameObject(), "number", "00:30", 46, kCentre, {0, 0}, {300, 90}, kWhite);
    // Matches the resting state that awake sets, with the play part showing. Countdown overwrites
    // the 00:30 on its first pass.
    number.gameObject().setActive(false);
    panel.movieBtn = H(movie);
}

// A confirmation card: icon, tip, close and an orange confirm button.
template <class Panel>
GameObject& BuildConfirm(GameObject& root, Panel& panel, const std::string& icon) {
    // Panel can be any type with closeBtn, tip and confirmBtn handles; they are handed over
    // directly, with no lookup by path.
    GameObject& card = PopupCard(root, "bg", {600, 500});
    panel.closeBtn = H(CloseButton(card));
    MakeImage(card, "icon", icon, kTop, {0, -130}, {110, 110});
    panel.tip = H(Tip(card, "tip", "", {0, -20}, {500, 90}));
    panel.confirmBtn = H(
        MakeButton(card, "confirm_Btn", kBottom, {0, 48}, {320, 104}, Pick("OK", "确定"), nullptr));
    // Returned so that a caller can add to it, as the skip confirmation does with its title.
    return card;
}

// The page buttons of the settings screen: a Chinese label first, an English one second.
eng::ui::Button& PageButton(GameObject& parent, const std::string& name, const char* ch,
                            const char* en, float y) {
    // White, so the cards stand out on the cream background.
    auto& b = MakeButton(parent, name, kCentre, {-500, y}, {460, 104}, "", nullptr, kWhite);
    // Both labels fill the same box, so only one may show at a time or they print over each other.
    GameObject& o = b.gameObject();
    MakeText(o, "CH", ch, 38, kCentre, {0, 0}, {420, 90}, kBrown);
    MakeText(o, "EN", en, 38, kCentre, {0, 0}, {420, 90}, kBrown);
    return b;
}

}  // namespace

void BuildGameOverPanel(GameObject& root) {
    SetUpScreenRoot(root);
    auto& panel = root.addComponent<GameOverPanel>();
    // Nothing under the band reacts while it shows.
    auto& blocker = Fill(root, "Blocker").addComponent<eng::ui::Image>();
    // Fully transparent, yet still a raycast target, so it takes the touches without being seen.
    blocker.color = {0, 0, 0, 0};
    blocker.raycastTarget = true;

    // Centred at y -230 and 400 high, the band covers -30 down to -430. The texts and the next,
    // level and retry buttons are children of the root, not of the band, so they do not follow if
    // it moves: next spans -174 to -282, and the lower two end at -398.
    GameObject& band = Node(root, "bg", kCentre, {0, -230}, {750, 400});
    auto& bandImage = band.addComponent<eng::ui::Image>();
    bandImage.color = kCream.withAlpha(0.94f);
    MakeImage(band, "edgeTop", "", kTop, {0, 0}, {750, 6}, kOrange);
    MakeImage(band, "edgeBottom", "", kBottom, {0, 0}, {750, 6}, kOrange);
    panel.bg = band.handle();
    panel.rateBtn = H(MakeIconButton(band, "rate_Btn", kTopRight, {-24, -24}, 84, "rate", nullptr,
                                     kPaper, kWhite));

    auto& title = MakeText(root, "passText", "", 72, kCentre, {0, -100}, {560, 110}, kOrange);
    // Clips the specular strip below, a child of this text, to the title's box.
    title.gameObject().addComponent<eng::ui::RectMask2D>();
    panel.passText = H(title);
    // Clear of the rate button on the band's right.
    auto& name = MakeText(root, "nameText", "", 36, kCentre, {0, -142}, {520, 48}, kBrown);
    // The box is 520 wide and so ends at x 260. The rate button, 84 wide and 24 in from the band's
    // edge at 375, begins at 267, so a long name has to shrink, down to size 22, as there is no
    // room to widen.
    name.resizeTextMinSize = 22;
    name.gameObject().setActive(false);
    panel.nameText = H(name);
    // At x -300 and 70 wide the strip covers -335 to -265, while the title's box begins at -280,
    // so most of it starts out clipped.
    GameObject& specular = Node(title.gameObject(), "specular", kCentre, {-300, 0}, {70, 150});
    auto& shine = specular.addComponent<eng::ui::Image>();
    shine.sprite = "specular";
    shine.color = kWhite.withAlpha(0.85f);
    shine.raycastTarget = false;
    panel.specular = specular.handle();

    panel.nextBtn = H(MakeButton(root, "next_Btn", kCentre, {0, -228}, {340, 108}, "Next", nullptr,
                                 kOrange, kWhite, "next_white"));
    panel.levelBtn = H(MakeIconButton(root, "level_Btn", kCentre, {-80, -348}, 100, "home", nullptr,
                                      kPaper, kWhite));
    panel.retryBtn = H(MakeIconButton(root, "retry_Btn", kCentre, {80, -348}, 100, "restart",
                                      nullptr, kPaper, kWhite));

    // Made last so that it covers the whole screen. It starts clear and lets touches through, so
    // the buttons beneath work until the panel changes it through its handle.
    auto& mask = Fill(root, "mask").addComponent<eng::ui::Image>();
    mask.color = {0, 0, 0, 0};
    mask.raycastTarget = false;
    panel.mask = H(mask);
}

void BuildMovieFreePanel(GameObject& root) {
    // The component comes first because BuildVideoOffer writes title and movieBtn into it.
    // MovieFreeOffer::awake uses both, so it must not run before the builder is done.
    auto& panel = root.addComponent<MovieFreePanel>();
    BuildVideoOffer(root, panel, "hint",
                    Pick("Watch a video to get 1 hint", "观看视频，获得1次提示"));
}

void BuildSkipOfferPanel(GameObject& root) {
    auto& panel = root.addComponent<SkipOfferPanel>();
    BuildVideoOffer(root, panel, "skip",
                    Pick("Watch a video to get 1 skip", "观看视频，获得1次略过"));
}

void BuildSkipConfirmPanel(GameObject& root) {
    auto& panel = root.addComponent<SkipConfirmPanel>();
    // BuildConfirm makes no title of its own; this one is added to the card it returns.
    panel.title = H(CardTitle(BuildConfirm(root, panel, "skip"), ""));
}

void BuildHintConfirmPanel(GameObject& root) {
    auto& panel = root.addComponent<HintConfirmPanel>();
    BuildConfirm(root, panel, "hint");
}

void BuildPausePanel(GameObject& root) {
    auto& panel = root.addComponent<PausePanel>();
    GameObject& card = PopupCard(root, "bg", {580, 440});
    CardTitle(card, Pick("Paused", "暂停"));
    // The three buttons are 120, 160 and 120 wide at x -180, 0 and 180. They span -240 to -120,
    // -80 to 80 and 120 to 240, leaving gaps of 40 inside the 580 wide card.
    panel.homeBtn = H(MakeIconButton(card, "home_Btn", kCentre, {-180, -40}, 120, "home", nullptr,
                                     kPaper, kWhite));
    panel.contiuneBtn = H(MakeIconButton(card, "contiune_Btn", kCentre, {0, -40}, 160, "play_white",
                                         nullptr, kOrange, kWhite));
    // The music-on icon is only a starting value; PausePanel::OnEnter sets it from the mute state.
    panel.soundBtn = H(MakeIconButton(card, "sound_Btn", kCentre, {180, -40}, 120,
                                      PausePanel::kMusicOn, nullptr, kPaper, kWhite));
}

void BuildSettingPanel(GameObject& root) {
    SetUpScreenRoot(root);
    auto& panel = root.addComponent<SettingPanel>();
    auto& title = MakeText(root, "title", "", 56, kCentre, {0, 700}, {640, 100}, kBrown);
    panel.title = title.gameObject().handle();
    // The rows are 160 apart and 104 high, which leaves 56 between them.
    panel.rulesBtn = H(PageButton(root, "rules_Btn", "用户协议", "Terms of Service", 200));
    panel.privacyBtn = H(PageButton(root, "privacy_Btn", "隐私政策", "Privacy Policy", 40));
    panel.feebackBtn = H(PageButton(root, "feeback_Btn", "意见反馈", "Feedback", -120));
    auto& home =
        MakeIconButton(root, "home_Btn", kCentre, {0, -1000}, 124, "home", nullptr, kCream, kWhite);
    panel.homeBtn = H(home);
    // Share and rate ride beside home and slide in with it.
    panel.shareBtn = H(MakeIconButton(home.gameObject(), "share_Btn", kCentre, {-190, 0}, 104,
                                      "share", nullptr, kCream, kWhite));
    panel.reviewBtn = H(MakeIconButton(home.gameObject(), "review_Btn", kCentre, {190, 0}, 104,
                                       "rate", nullptr, kCream, kWhite));
}

void BuildDeblockPanel(GameObject& root) {
    auto& panel = root.addComponent<DeblockPanel>();
    GameObject& card = PopupCard(root, "bg", {620, 500});
    MakeImage(card, "lock", "lock", kTop, {0, -50}, {120, 120});
    // Smaller than the notice's number (size 32), which stands out large and orange.
    auto notice = [&card](const char* name) {
        auto& tip = Tip(card, name, "", {0, 10}, {540, 150});
        // Tip sets 34, so both sizes come down together; otherwise fitting the text to its box
        // could raise it above 28 again.
        tip.fontSize = tip.resizeTextMaxSize = 28;
        return tip.gameObject().handle();
    };
    // Both notices share one box and start empty, so only one may show at a time.
    panel.tip_CH = notice("tip_CH");
    panel.tip_EN = notice("tip_EN");
    panel.okBtn = H(MakeButton(card, "ok_Btn", kBottom, {0, 48}, {280, 100}, "OK", nullptr));
}

void BuildCommetPanel(GameObject& root) {
    auto& panel = root.addComponent<CommetPanel>();
    GameObject& card = PopupCard(root, "bg", {620, 600});
    // Steps of 88 give x -176, -88, 0, 88 and 176, centred on the card, with 8 between stars 80
    // wide. The names run from star1 to star5.
    for (int i = 0; i < 5; ++i)
        MakeImage(card, "star" + std::to_string(i + 1), "star", kTop,
                  {static_cast<float>(-176 + i * 88), -80}, {80, 80});
    // Unlike the texts chosen by Pick, both languages are built, on the same spot. The panel gets
    // each one's object, so one can be shown and the other hidden without rebuilding.
    panel.tip_CH = Tip(card, "tip_CH", "喜欢这些拼图吗？\n给我们评个五星吧！", {0, 50}, {540, 130})
                       .gameObject()
                       .handle();
    panel.tip_EN = Tip(card, "tip_EN", "Enjoying the puzzles?\nPlease rate us five stars!", {0, 50},
                       {540, 130})
                       .gameObject()
                       .handle();
    // No handles are stored for these two buttons, so their names are the way to reach them. The
    // lower one spans 42 to 130 above the card's bottom and this one starts at 150, a gap of 20.
    MakeButton(card, "comment_Btn", kBottom, {0, 150}, {420, 104}, "Comment", nullptr);
    MakeButton(card, "no_Btn", kBottom, {0, 42}, {420, 88}, "No Thanks", nullptr, kPaper, kBrown);
}
