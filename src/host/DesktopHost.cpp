/*
 * Answers the game's host calls by method name and reports what came of them as named events. A
 * call changes state kept here (pending loads, the advert card, the dialog queue, the shake);
 * update() then moves the timed parts on, while closeCard() and the pressDialog methods bring in
 * the player's input. A load has to finish with a fill before an interstitial or a video can be
 * shown, and showing it uses that fill up. One card is up at a time; dialogs form a queue whose
 * front entry is the one on show.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostSystem.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "host/DesktopHostView.h"

namespace eng {

namespace {

// Asked when a dialog is built, so a dialog already in the queue keeps its language if the display
// language changes.
bool chinese() { return DeviceLanguage::displayLanguage() == "Chinese"; }

// An index past the end gives the fallback, which lets call() read argument 0 before it knows
// whether the method takes any.
int32_t intArg(const HostArgs& args, size_t i, int32_t fallback = 0) {
    return i < args.size() ? static_cast<int32_t>(hostInt(args[i], fallback)) : fallback;
}

// Methods this host only notes: they open screens of a phone's store or forward data.
const char* const kNotedMethods[] = {
    "setChartboost",     "setVungle",           "setAdmob",    "setFacebook",   "setIron",
    "initChannelSDK",    "initAdsPositions",    "initAds",     "facebookTrack", "submitScore",
    "doGetVerifiedInfo", "setCallBackListener", "removeBanner"};

// Leaves out untouched unless the key is there with a fitting JSON type, so the caller's value
// serves as the default.
template <class T>
void readSetting(const nlohmann::json& doc, const char* key, T& out, const std::string& source) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    bool fits = false;
    // bool has to come before the integral case: std::is_integral holds for bool too, and a JSON
    // true would then be refused as not being a number. The integral case turns negative numbers
    // away because an unsigned target such as seed would wrap, -1 becoming 4294967295.
    // Floating-point settings take any JSON number, so both 1 and 1.0 will do.
    if constexpr (std::is_same_v<T, bool>)
        fits = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = it->is_string();
    else if constexpr (std::is_integral_v<T>)
        fits = it->is_number_unsigned() ||
               (it->is_number_integer() && it->template get<int64_t>() >= 0);
    else
        fits = it->is_number();
    if (!fits) {
        Log::warning("Desktop host settings: " + source + ": " + key + " has the wrong type");
        return;
    }
    out = it->template get<T>();
}

}  // namespace

// ---------------------------------------------------------------- settings

DesktopHost::Settings DesktopHost::Settings::fromJson(const std::string& json,
                                                      const std::string& source) {
    Settings s;
    // The false turns parse exceptions off; malformed text comes back as a discarded value, which
    // the next test catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("Desktop host settings: " + source + " is not a JSON object; defaults used");
        return s;
    }
    static const char* const known[] = {
        "channel",         "fillRate",        "interLoadDelay", "videoLoadDelay",
        "bannerLoadDelay", "interCloseDelay", "videoDuration",  "splashDuration",
        "autoClose",       "sdkEnabled",      "quitOnTimeOut",  "seed",
        "shakeDuration",   "shakeAmplitude",  "showInterface",  "feedbackAddress"};
    // A key that is read below but absent from this list would still take effect and yet be logged
    // as unknown, so a new setting needs an entry in both places.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known),
                         [&](const char* k) { return it.key() == k; }) == std::end(known))
            Log::warning("Desktop host settings: " + source + ": unknown setting " + it.key());
    readSetting(doc, "channel", s.channel, source);
    readSetting(doc, "fillRate", s.fillRate, source);
    readSetting(doc, "interLoadDelay", s.interLoadDelay, source);
    readSetting(doc, "videoLoadDelay", s.videoLoadDelay, source);
    readSetting(doc, "bannerLoadDelay", s.bannerLoadDelay, source);
    readSetting(doc, "interCloseDelay", s.interCloseDelay, source);
    readSetting(doc, "videoDuration", s.videoDuration, source);
    readSetting(doc, "splashDuration", s.splashDuration, source);
    readSetting(doc, "autoClose", s.autoClose, source);
    readSetting(doc, "sdkEnabled", s.sdkEnabled, source);
    readSetting(doc, "quitOnTimeOut", s.quitOnTimeOut, source);
    readSetting(doc, "seed", s.seed, source);
    readSetting(doc, "shakeDuration", s.shakeDuration, source);
    readSetting(doc, "shakeAmplitude", s.shakeAmplitude, source);
    readSetting(doc, "showInterface", s.showInterface, source);
    readSetting(doc, "feedbackAddress", s.feedbackAddress, source);
    // Brings the rate into the range finishLoad() compares its draw with: 1.5 becomes 1 and -0.2
    // becomes 0.
    s.fillRate = std::clamp(s.fillRate, 0.0f, 1.0f);
    return s;
}

DesktopHost::Settings DesktopHost::Settings::fromFile(const std::string& path) {
    std::string error;
    auto text = readFile(path, &error);
    if (!text) {
        Log::error("Desktop host settings: cannot read " + path + ": " +
                   (error.empty() ? std::string("no such file") : error) + "; defaults used");
        return {};
    }
    return fromJson(*text, path);
}

// ---------------------------------------------------------------- card

bool DesktopHost::Card::closable() const {
    // Only an interstitial makes the player wait: with a length of 3 it refuses at 2.9 seconds and
    // closes at 3. A video can be closed at once, but before its length is reached that means no
    // onVideoRewarded.
    switch (kind) {
        case CardKind::Interstitial:
            return elapsed >= length;
        case CardKind::Video:
        case CardKind::Splash:
            return true;
        case CardKind::None:
            return false;
    }
    return false;
}

// Rounds up so the label does not show 0 while time is left: a length of 5 with 4.2 elapsed gives
// 1. The lower bound of 0 covers a video left open beyond its length.
int DesktopHost::Card::secondsLeft() const {
    return std::max(0, static_cast<int>(std::ceil(length - elapsed)));
}

// ---------------------------------------------------------------- host

DesktopHost::DesktopHost() : DesktopHost(Settings{}) {}

// Members are initialised in the order the class declares them, and settings_ stands before
// random_, so the seed is read from the settings already moved in. The view is made in the body,
// when the state it refers to through *this exists.
DesktopHost::DesktopHost(Settings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      system_(std::make_shared<NullHostSystem>()) {
    if (settings_.showInterface) view_ = std::make_unique<DesktopHostView>(*this);
}

// Defined here because unique_ptr needs the complete DesktopHostView to delete it, and the header
// only declares that class. view_ is the last member, so it is destroyed first, while the rest of
// the host is still there.
DesktopHost::~DesktopHost() = default;

// A null argument puts a NullHostSystem in place, so system_ is never null and its users call it
// without a check.
void DesktopHost::setSystem(std::shared_ptr<HostSystem> system) {
    system_ = system ? std::move(system) : std::make_shared<NullHostSystem>();
}

void DesktopHost::send(const std::string& name, HostArgs args) { report({name, std::move(args)}); }

// Compares the name with one method after another. The comma expressions run a void method and
// then return a default HostValue. Argument 0 is read up front as the network, which only the
// advert methods use.
HostValue DesktopHost::call(const std::string& method, const HostArgs& args) {
    int32_t net = intArg(args, 0);
    if (method == "loadInter") return load(Slot::Inter, net), HostValue{};
    if (method == "loadVideo") return load(Slot::Video, net), HostValue{};
    if (method == "loadBanner") return load(Slot::Banner, net), HostValue{};
    if (method == "isInterReady") return ready(Slot::Inter, net);
    if (method == "isVideoReady") return ready(Slot::Video, net);
    if (method == "isBannerReady") return ready(Slot::Banner, net);
    if (method == "showInter") return show(Slot::Inter, net), HostValue{};
    if (method == "showVideo") return show(Slot::Video, net), HostValue{};
    // Needs no finished load and sends no report, unlike showInter and showVideo.
    if (method == "showBanner") {
        bannerVisible_ = true;
        return {};
    }
    // There is no return here on purpose of the flow below: removeBanner is also in kNotedMethods,
    // so the call runs on to that loop and is noted too.
    if (method == "removeBanner") bannerVisible_ = false;
    if (method == "getChannelName") return settings_.channel;
    if (method == "isSDKEnable") return settings_.sdkEnabled;
    if (method == "hasOpenedDialogs") return !dialogs_.empty();
    if (method == "isFastClick") return false;
    if (method == "showSplashAd") {
        // A splash needs no load. Each request leads to one onSplashAdComplete, either straight
        // away here or from endCard() when the splash ends.
        if (card_.kind == CardKind::None)
            card_ = {CardKind::Splash, 0, 0, settings_.splashDuration};
        else
            send("onSplashAdComplete");  // another advert is up: go straight on
        return {};
    }
    // A shock during a shake starts it over at full length and phase zero; the two do not add up.
    if (method == "StartShock") {
        shakeLeft_ = settings_.shakeDuration;
        shakeTime_ = 0;
        return {};
    }
    if (method == "ShowPolicy") return openDialog(DialogKind::Policy), HostValue{};
    if (method == "clickRules") return openPage("terms"), HostValue{};
    if (method == "clickPrivacy") return openPage("privacy"), HostValue{};
    if (method == "clickFeedback") return openFeedback(), HostValue{};
    if (method == "openURL")
        return system_->openUrl(hostString(args.empty() ? HostValue{} : args[0]));
    if (method == "JumpAppStore") return openPhoneOnly("App store", "应用商店"), HostValue{};
    if (method == "showLeaderBoard") return openPhoneOnly("Leaderboard", "排行榜"), HostValue{};
    if (method == "isShareAvailable") return true;
    if (method == "share") return share(args), HostValue{};
    if (method == "startVerified") return openDialog(DialogKind::Verification), HostValue{};
    if (method == "showLeftTimeDialog")
        return openDialog(DialogKind::LeftTime, intArg(args, 0)), HostValue{};
    if (method == "underageTimeOut")
        return openDialog(DialogKind::UnderageTimeOut, intArg(args, 0)), HostValue{};
    if (method == "demoTimeOut") return openDialog(DialogKind::DemoTimeOut), HostValue{};
    for (const char* m : kNotedMethods)
        if (method == m) {
            noted_.push_back(method);
            return {};
        }
    Log::warning("Desktop host: no such host method " + method);
    // rfind with position 0 tests for a prefix. An unknown name that starts like a question gets a
    // real false, so its caller still receives a bool; other unknown names get a default value.
    if (method.rfind("is", 0) == 0 || method.rfind("has", 0) == 0) return false;
    return {};
}

// A request for an advert that is already loaded or pending is dropped without a report, so a slot
// and network pair has at most one entry in pending_.
void DesktopHost::load(Slot slot, int32_t network) {
    if (ready(slot, network)) return;
    for (const PendingLoad& p : pending_)
        if (p.slot == slot && p.network == network) return;  // already on its way
    float delay = slot == Slot::Inter   ? settings_.interLoadDelay
                  : slot == Slot::Video ? settings_.videoLoadDelay
                                        : settings_.bannerLoadDelay;
    pending_.push_back({slot, network, delay});
}

// A pair that has not been filled yet has no entry, and one whose advert was shown has false; both
// count as not ready. find() is used because operator[] would insert an entry and cannot be called
// in a const method.
bool DesktopHost::ready(Slot slot, int32_t network) const {
    auto it = loaded_.find({slot, network});
    return it != loaded_.end() && it->second;
}

void DesktopHost::finishLoad(const PendingLoad& p) {
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    // At a rate of 1 the left side decides and no random number is used up. Below that, a rate of
    // 0.3 fills on a draw of 0.25 and fails on 0.3, and a rate of 0 does not fill at all. The
    // generator is seeded from the settings, so the same loads in the same order get the same
    // results.
    bool filled = settings_.fillRate >= 1 || draw(random_) < settings_.fillRate;
    if (filled) loaded_[{p.slot, p.network}] = true;
    switch (p.slot) {
        case Slot::Inter:
            send(filled ? "onInterLoaded" : "onInterFailed",
                 {p.network, std::string(filled ? "house interstitial loaded" : "no fill")});
            break;
        case Slot::Video:
            send(filled ? "onVideoLoaded" : "onVideoFailed",
                 {p.network, std::string(filled ? "house video loaded" : "no fill")});
            break;
        case Slot::Banner:
            // A banner without a fill ends silently; only the other two slots have a failure
            // report.
            if (filled) send("onBannerLoaded", {p.network, std::string("house banner loaded")});
            break;
    }
}

void DesktopHost::show(Slot slot, int32_t network) {
    // Anything but Video is treated as an interstitial here, so Banner must not be passed; call()
    // handles showBanner by itself.
    bool video = slot == Slot::Video;
    const char* failed = video ? "onVideoFailed" : "onInterFailed";
    // Both refusals return before the fill is touched, so an advert turned away because another is
    // up stays loaded for a later show.
    if (card_.kind != CardKind::None) {
        send(failed, {network, std::string("another advert is on screen")});
        return;
    }
    if (!ready(slot, network)) {
        send(failed, {network, std::string("no advert loaded")});
        return;
    }
    // The fill is spent when the advert opens, not when it closes, so the game can already request
    // the next load while this card is up.
    loaded_[{slot, network}] = false;
    card_ = {video ? CardKind::Video : CardKind::Interstitial, network, 0,
             video ? settings_.videoDuration : settings_.interCloseDelay};
    send(video ? "onVideoOpened" : "onInterOpened",
         {network, std::string(video ? "house video opened" : "house interstitial opened")});
}

// Works in a fixed order: loads, then the card, then the shake, and the view last.
void DesktopHost::update(float dt) {
    // A negative step would lengthen the waits and run the card's countdown backwards.
    if (dt < 0) dt = 0;
    for (auto& p : pending_) p.remaining -= dt;
    // Finished loads in request order; a report may not start another load meanwhile (reports
    // are delivered next frame), so the list is stable here.
    std::vector<PendingLoad> done;
    // Finished loads are copied to done as they leave pending_. With 1.5 seconds to wait, a step
    // of 1 leaves 0.5 and the load stays; another step of 0.5 brings it to 0 and it is taken.
    std::erase_if(pending_, [&](const PendingLoad& p) {
        if (p.remaining > 0) return false;
        done.push_back(p);
        return true;
    });
    for (const auto& p : done) finishLoad(p);

    if (card_.kind != CardKind::None) {
        card_.elapsed += dt;
        // The rewarded flag keeps the reward to one report, since the card can stay open with
        // elapsed growing past the length.
        if (card_.kind == CardKind::Video && !card_.rewarded && card_.elapsed >= card_.length) {
            card_.rewarded = true;
            send("onVideoRewarded", {card_.network, std::string("house video watched")});
        }
        // A splash ends by itself whatever autoClose says. For a video autoClose also waits for
        // the reward: closable() is true from its first frame, so without that test it would close
        // at once and earn nothing.
        if (card_.kind == CardKind::Splash && card_.elapsed >= card_.length)
            endCard();
        else if (settings_.autoClose && card_.kind != CardKind::Splash && card_.closable() &&
                 (card_.kind != CardKind::Video || card_.rewarded))
            endCard();
    }

    if (shakeLeft_ > 0) {
        // The time left sets the strength in shakeOffset() and the time run sets the phase, so
        // both are kept. Stopping at 0 ends the shake exactly.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        shakeTime_ += dt;
    }
    // Comes last so that the view sees the card and dialogs as this step left them.
    if (view_) view_->sync();
}

double DesktopHost::secondsUntilDue() const {
    if (card_.kind != CardKind::None || shakeLeft_ > 0) return 0;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& p : pending_)
        due = std::min(due, static_cast<double>(std::max(p.remaining, 0.0f)));
    return due;
}

bool DesktopHost::closeCard() {
    if (!card_.closable()) return false;
    endCard();
    return true;
}

// The common end of a card, whether the player or update() closes it. The copy keeps the kind and
// network for the report after card_ is reset to no card.
void DesktopHost::endCard() {
    Card c = card_;
    card_ = {};
    switch (c.kind) {
        case CardKind::Interstitial:
            send("onInterClosed", {c.network, std::string("house interstitial closed")});
            break;
        case CardKind::Video:
            send("onVideoClosed", {c.network, std::string("house video closed")});
            break;
        case CardKind::Splash:
            send("onSplashAdComplete");
            break;
        case CardKind::None:
            break;
    }
}

Vec2 DesktopHost::shakeOffset() const {
    if (shakeLeft_ <= 0 || settings_.shakeDuration <= 0) return {};
    float fade = shakeLeft_ / settings_.shakeDuration;
    float a = settings_.shakeAmplitude * fade;
    return {a * std::sin(shakeTime_ * 2 * kPi * 30), a * std::cos(shakeTime_ * 2 * kPi * 23)};
}

// ---------------------------------------------------------------- dialogs

void DesktopHost::openDialog(DialogKind kind, int32_t value, bool front) {
    // The order of the buttons and links set below is a contract: the pressDialog methods act on
    // the index alone, so a reordered list would change what a press does. Only LeftTime and
    // UnderageTimeOut use value.
    bool zh = chinese();
    Dialog d;
    d.kind = kind;
    switch (kind) {
        case DialogKind::Policy:
            d.title = zh ? "用户协议与隐私政策" : "User agreement and privacy policy";
            d.text = zh ? "请阅读并同意用户协议与隐私政策后继续游戏。"
                        : "Please read and accept the user agreement and the privacy policy "
                          "to continue.";
            // Button 0 is the consent and any other a refusal; link 0 leads to the terms and link
            // 1 to the privacy policy.
            d.buttons = {zh ? "同意" : "Agree", zh ? "不同意" : "Decline"};
            d.links = {zh ? "用户协议" : "Terms of Service", zh ? "隐私政策" : "Privacy Policy"};
            break;
        case DialogKind::PolicyDeclined:
            d.title = zh ? "需要您的同意" : "Your consent is needed";
            d.text = zh ? "游戏会在本设备上保存您的进度和设置，并显示广告。只有在您同意用户"
                          "协议与隐私政策后，游戏才能开始。您可以重新阅读后再决定。"
                        : "The game keeps your progress and settings on this device and shows "
                          "adverts. It can only start once you accept the user agreement and "
                          "the privacy policy. Read them again and decide.";
            d.buttons = {zh ? "重新阅读" : "Read again"};
            break;
        case DialogKind::Verification:
            d.title = zh ? "实名认证" : "Identity verification";
            d.text = zh ? "请完成实名认证。" : "Please verify your identity.";
            // The first two indices go out as they are in onUserVerified, 0 for an adult and 1 for
            // a minor. Index 2 closes the dialog without a report.
            d.buttons = {zh ? "成年人" : "Adult", zh ? "未成年人" : "Minor", zh ? "稍后" : "Later"};
            break;
        case DialogKind::LeftTime:
            d.title = zh ? "游戏时间" : "Play time";
            // Here value is a number of minutes; the English text uses the singular for exactly 1.
            d.text = zh ? "今日剩余游戏时间 " + std::to_string(value) + " 分钟。"
                        : std::to_string(value) + (value == 1 ? " minute" : " minutes") +
                              " of play time left today.";
            d.buttons = {zh ? "知道了" : "OK"};
            break;
        case DialogKind::UnderageTimeOut:
            d.title = zh ? "防沉迷提示" : "Play time limit";
            // Here value is the reason: 2 for a forbidden hour, 1 for the weekend allowance, and
            // any other number for the daily one.
            if (value == 2)
                d.text = zh ? "当前时段未成年人无法游戏。" : "Minors may not play at this hour.";
            else if (value == 1)
                d.text = zh ? "今日周末游戏时间已用完。" : "Today's weekend play time is used up.";
            else
                d.text = zh ? "今日游戏时间已用完。" : "Today's play time is used up.";
            d.buttons = {zh ? "退出游戏" : "Exit"};
            break;
        case DialogKind::DemoTimeOut:
            d.title = zh ? "体验结束" : "Trial over";
            d.text = zh ? "未实名玩家的体验时间已结束，请完成实名认证后继续。"
                        : "The trial time for unverified players is over. Verify your identity "
                          "to keep playing.";
            d.buttons = {zh ? "退出游戏" : "Exit"};
            break;
        // Pages are built with their own text by openPage(), openPhoneOnly() and openFeedback(),
        // so nothing is queued for them here.
        case DialogKind::Page:
        case DialogKind::None:
            return;
    }
    if (front)
        dialogs_.push_front(std::move(d));
    else
        dialogs_.push_back(std::move(d));
}

// The name is the file's stem: "terms" becomes "/Texts/terms-zh.txt" under the data path in
// Chinese and "/Texts/terms-en.txt" in any other language.
void DesktopHost::openPage(const std::string& name) {
    bool zh = chinese();
    std::string path = Folders::dataPath() + "/Texts/" + name + (zh ? "-zh" : "-en") + ".txt";
    std::string error;
    auto text = readFile(path, &error);
    Dialog d;
    d.kind = DialogKind::Page;
    if (text) {
        // "Terms\n\nBody" gives the title "Terms" and, once the blank line is stripped, the text
        // "Body". Without a line break the whole file becomes the title and the text stays empty.
        size_t end = text->find('\n');
        d.title = text->substr(0, end);
        d.text = end == std::string::npos ? "" : text->substr(end + 1);
        while (!d.text.empty() && (d.text.front() == '\n' || d.text.front() == '\r'))
            d.text.erase(0, 1);
        while (!d.text.empty() && (d.text.back() == '\n' || d.text.back() == '\r'))
            d.text.pop_back();
    } else {
        // The dialog opens even when the file cannot be read, with the bare name as its title, so
        // the player's press still gets an answer.
        Log::error("Desktop host: cannot read the page " + path + ": " +
                   (error.empty() ? std::string("no such file") : error));
        d.title = name;
        d.text = zh ? "此页面暂时无法打开。" : "This page cannot be shown right now.";
    }
    d.buttons = {zh ? "关闭" : "Close"};
    // Going in front leaves a consent dialog waiting underneath, and it is on show again once the
    // page is closed.
    dialogs_.push_front(std::move(d));
}

// Only the title differs from one use to the next. The kind is Page because its button does
// nothing beyond closing the dialog.
void DesktopHost::openPhoneOnly(const char* en, const char* zh) {
    const bool chineseText = chinese();
    Dialog d;
    d.kind = DialogKind::Page;
    d.title = chineseText ? zh : en;
    d.text = chineseText ? "手机上会在这里打开此页面；此版本无法打开。"
                         : "A phone opens this page here; this version of the game cannot.";
    d.buttons = {chineseText ? "知道了" : "OK"};
    dialogs_.push_front(std::move(d));
}

// Opens a dialog in every case and varies only its text. When an address is usable the text names
// it, whether or not openUrl() succeeded, so the player can still write by hand.
void DesktopHost::openFeedback() {
    bool zh = chinese();
    Dialog d;
    d.kind = DialogKind::Page;
    d.title = zh ? "意见反馈" : "Feedback";
    const std::string& to = settings_.feedbackAddress;
    // Only a plain address goes into the link: nothing that could add headers or recipients.
    bool plain = !to.empty() && to.find('@') != std::string::npos &&
                 to.find_first_of("?&=:/\\ \t\r\n<>\"',;%") == std::string::npos;
    // An empty address is an ordinary setting and logs nothing; one that is set but refused is
    // logged. The player reads the same text in both cases.
    if (!plain) {
        if (!to.empty()) Log::warning("Desktop host: feedbackAddress is not a plain mail address");
        d.text = zh ? "本版本没有设置反馈邮箱。" : "No feedback address is set in this build.";
    } else if (system_->openUrl("mailto:" + to + "?subject=Tangram%20feedback")) {
        d.text = zh ? "您的邮件程序会打开一封写给 " + to +
                          " 的邮件。如果没有打开，请直接写信到这个地址。"
                    : "Your mail program opens a message to " + to +
                          ". If it does not, write to that address.";
    } else {
        d.text = zh ? "请写信到 " + to + "，告诉我们您的意见。"
                    : "Write to " + to + " and tell us what you think.";
    }
    d.buttons = {zh ? "关闭" : "Close"};
    dialogs_.push_front(std::move(d));
}

void DesktopHost::share(const HostArgs& args) {
    auto arg = [&](size_t i) { return i < args.size() ? hostString(args[i]) : std::string(); };
    // The callback holds a bare this, so it has to find out whether the host still exists before
    // using it. It captures a weak pointer because a shared one would keep the flag alive and it
    // would never expire.
    std::weak_ptr<bool> alive = alive_;
    system_->share(arg(0), arg(2), [this, alive](HostSystem::ShareResult r) {
        if (alive.expired()) return;
        send("onShareResult", {std::string(HostSystem::resultName(r))});
    });
}

// The dialog stays in the queue, since reading a page does not answer it. True means the link
// exists.
bool DesktopHost::pressDialogLink(size_t index) {
    if (dialogs_.empty() || index >= dialogs_.front().links.size()) return false;
    if (dialogs_.front().kind == DialogKind::Policy) openPage(index == 0 ? "terms" : "privacy");
    return true;
}

// Points into the queue, so the pointer dangles once a button press removes that dialog; ask again
// after each press.
const DesktopHost::Dialog* DesktopHost::dialog() const {
    return dialogs_.empty() ? nullptr : &dialogs_.front();
}

bool DesktopHost::pressDialogButton(size_t index) {
    if (dialogs_.empty() || index >= dialogs_.front().buttons.size()) return false;
    // The kind is copied because pop_front() destroys the entry. Removing it before the switch
    // lets a dialog opened there with front set take its place ahead of those waiting.
    DialogKind kind = dialogs_.front().kind;
    dialogs_.pop_front();
    // Only asks the engine to quit, and does nothing when the host runs without one.
    auto quit = [] {
        if (Engine::exists()) Engine::get().requestQuit();
    };
    switch (kind) {
        case DialogKind::Policy:
            if (index == 0) {
                send("onPolicyAgree");
                // The phone's host checks permissions right after the consent.
                send("onPermissionsChecked");
            } else {
                // The game cannot go on without the consent, but a Decline must not leave the
                // player with a closed window or a stopped page: it says why, and asks again,
                // before anything else that waits.
                openDialog(DialogKind::PolicyDeclined, 0, true);
            }
            break;
        case DialogKind::PolicyDeclined:
            // Policy and PolicyDeclined lead to each other until the player agrees, and dialogs
            // queued behind them wait until then.
            openDialog(DialogKind::Policy, 0, true);
            break;
        case DialogKind::Page:
            break;
        case DialogKind::Verification:
            if (index < 2) send("onUserVerified", {static_cast<int32_t>(index)});
            break;
        case DialogKind::UnderageTimeOut:
        case DialogKind::DemoTimeOut:
            // With quitOnTimeOut off, the press only closes the dialog and the next one in the
            // queue comes up.
            if (settings_.quitOnTimeOut) quit();
            break;
        case DialogKind::LeftTime:
        case DialogKind::None:
            break;
    }
    return true;
}

}  // namespace eng
