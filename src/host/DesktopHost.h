#pragma once
// A stand-in host plug-in for the desktop that really runs the flows: interstitials and
// rewarded videos load after a delay and report loaded, opened, rewarded, closed or failed as
// a network would; shows are full-screen house adverts (a promotion card with a countdown and a
// close button); the consent, verification and play-time dialogs open when asked; the terms of
// service and the privacy policy open as readable pages (data/Texts), feedback as a mail link
// and a share through the system (HostSystem: the clipboard on a desktop, the Web Share API or
// the clipboard in a browser), whose outcome is reported as "onShareResult"; a vibration
// becomes a short screen shake. Everything is timed by update() calls, so it is deterministic
// under the headless loop. Reports reach the listener on the main thread, at the next frame.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/host/HostBridge.h"

namespace eng {

class DesktopHostView;
class HostSystem;

class DesktopHost : public HostBridge {
public:
    struct Settings {
        std::string channel = "desktop";  // the store channel key reported to the game
        float fillRate = 1;               // share of loads that succeed, 0..1
        float interLoadDelay = 1.5f;      // seconds from a load request to its report
        float videoLoadDelay = 2.5f;
        float bannerLoadDelay = 1;
        float interCloseDelay = 3;  // seconds before an interstitial can be closed
        float videoDuration = 5;    // seconds a video must run to earn its reward
        float splashDuration = 2;
        bool autoClose = false;     // adverts close themselves as soon as they may (headless)
        bool sdkEnabled = true;     // the channel SDK's state (isSDKEnable)
        bool quitOnTimeOut = true;  // a play-time limit dialog ends the program when closed
        uint32_t seed = 1;          // the fill draws
        float shakeDuration = 0.3f;
        float shakeAmplitude = 8;     // pixels
        bool showInterface = true;    // draw the cards and dialogs (off: state only)
        std::string feedbackAddress;  // where Feedback's mail link writes to; none: no link

        // Reads the settings a JSON object names; unknown keys and values of the wrong type are
        // logged with the source and skipped, the rest keep their defaults.
        static Settings fromJson(const std::string& json, const std::string& source);
        // fromJson of a file; the defaults when it cannot be read (logged).
        static Settings fromFile(const std::string& path);
    };

    enum class CardKind { None, Interstitial, Video, Splash };
    // The full-screen advert on show.
    struct Card {
        CardKind kind = CardKind::None;
        int32_t network = 0;
        float elapsed = 0;
        float length = 0;  // the countdown: until it may close, or until the reward
        bool rewarded = false;
        bool closable() const;
        // Whole seconds left on the countdown, for the card's label.
        int secondsLeft() const;
    };

    // Page: a text to read (terms, privacy policy, feedback), shown over any other dialog.
    // PolicyDeclined: why the consent is needed, after a Decline; it leads back to the consent.
    enum class DialogKind {
        None,
        Policy,
        Verification,
        LeftTime,
        UnderageTimeOut,
        DemoTimeOut,
        Page,
        PolicyDeclined
    };
    struct Dialog {
        DialogKind kind = DialogKind::None;
        std::string title;
        std::string text;
        std::vector<std::string> buttons;
        // Smaller buttons above the main ones: the pages a dialog lets the player read.
        std::vector<std::string> links;
    };

    DesktopHost();
    explicit DesktopHost(Settings settings);
    ~DesktopHost() override;

    HostValue call(const std::string& method, const HostArgs& args = {}) override;
    void update(float unscaledDelta) override;
    // Every frame while a card is on screen or the screen shakes; else the next load's report.
    double secondsUntilDue() const override;

    const Settings& settings() const { return settings_; }
    const Card& card() const { return card_; }
    // The card's close button; false when there is no card or it may not close yet.
    bool closeCard();
    // The dialog on show; nullptr when none. Further dialogs wait their turn.
    const Dialog* dialog() const;
    // A button of the dialog on show, by its index; false when there is no such button.
    bool pressDialogButton(size_t index);
    // A link of the dialog on show (the consent's terms and privacy policy).
    bool pressDialogLink(size_t index);
    // Where addresses and shares go; the null system until the platform sets one.
    void setSystem(std::shared_ptr<HostSystem> system);
    bool bannerVisible() const { return bannerVisible_; }
    // Where the screen is drawn off its place by a vibration now (pixels).
    Vec2 shakeOffset() const;
    // The interface drawn for the cards and dialogs; nullptr when it is switched off.
    DesktopHostView* view() const { return view_.get(); }
    // Host methods the game called that this host only notes (store screens, scores, events).
    const std::vector<std::string>& notedCalls() const { return noted_; }

private:
    enum class Slot { Inter, Video, Banner };
    struct PendingLoad {
        Slot slot;
        int32_t network;
        float remaining;
    };
    struct SlotKey {
        Slot slot;
        int32_t network;
        bool operator<(const SlotKey& o) const {
            return slot != o.slot ? slot < o.slot : network < o.network;
        }
    };

    void load(Slot slot, int32_t network);
    bool ready(Slot slot, int32_t network) const;
    void show(Slot slot, int32_t network);
    void finishLoad(const PendingLoad& load);
    // In line after the dialogs that wait, or in front of them.
    void openDialog(DialogKind kind, int32_t value = 0, bool front = false);
    // A page of data/Texts (NAME-en.txt or NAME-zh.txt: a title line, then the text) in front
    // of every other dialog.
    void openPage(const std::string& name);
    void openFeedback();
    // What only a phone's host opens (its store, its leaderboard): a notice saying so, so the
    // player's touch is answered.
    void openPhoneOnly(const char* en, const char* zh);
    void share(const HostArgs& args);
    void endCard();
    void send(const std::string& name, HostArgs args = {});

    Settings settings_;
    std::mt19937 random_;
    std::vector<PendingLoad> pending_;
    std::map<SlotKey, bool> loaded_;
    Card card_;
    std::deque<Dialog> dialogs_;
    bool bannerVisible_ = false;
    float shakeLeft_ = 0;
    float shakeTime_ = 0;
    std::vector<std::string> noted_;
    std::shared_ptr<HostSystem> system_;
    // Answers of the system that come after the host is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<DesktopHostView> view_;
};

}  // namespace eng
