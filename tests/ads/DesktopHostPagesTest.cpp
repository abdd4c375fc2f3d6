// The desktop host's consent answers, readable pages, feedback link and share.
#include <gtest/gtest.h>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostSystem.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "host/DesktopHost.h"

namespace ads_test {
namespace {

using eng::DesktopHost;
using Kind = DesktopHost::DialogKind;

// Records what reaches the system; shares are answered when the test says so.
class RecordingSystem : public eng::HostSystem {
public:
    // Notes the address before answering, so a refused open still counts as an attempt. The answer
    // is the `opens` switch, which a test may flip between two calls.
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }
    // Parks the callback instead of calling it, which leaves the share pending until `answer`
    // runs. A second share before that would replace the first callback.
    void share(const std::string& title, const std::string& text, ShareDone done) override {
        shared.push_back(title + "|" + text);
        pending = std::move(done);
    }
    // Takes the callback out before calling it, so one share is answered once and a further
    // `answer` does nothing. The explicit nullptr is needed because a moved-from std::function is
    // not guaranteed to be empty.
    void answer(ShareResult r) {
        ShareDone done = std::move(pending);
        pending = nullptr;
        if (done) done(r);
    }
    bool opens = true;
    std::vector<std::string> opened;
    std::vector<std::string> shared;
    ShareDone pending;
};

// Each test starts with a fresh host, a fresh recording system and a fresh loop. Reports reach
// `reports` through the listener, and they arrive on a frame, so a test must step the loop before
// it looks for one.
class DesktopHostPagesTest : public ::testing::Test {
protected:
    void SetUp() override { use({}); }
    // The loop goes before the shared instances are reset, and the language a test chose is
    // replaced so that it does not reach the next test.
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
        eng::DeviceLanguage::setOverride("");
    }
    // Swaps in a new host under the given settings. The old loop is dropped first, the host gets
    // its system and listener before it becomes current, and the new loop is built last. Clearing
    // `reports` at the end leaves out whatever the setup itself produced.
    void use(DesktopHost::Settings settings) {
        loop.reset();
        host = std::make_shared<DesktopHost>(settings);
        system = std::make_shared<RecordingSystem>();
        host->setSystem(system);
        host->setListener([this](const eng::HostCallback& r) { reports.push_back(r); });
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
        reports.clear();
    }
    // Turns a missing dialog into Kind::None, so a test can compare kinds without a null check of
    // its own.
    Kind shown() const { return host->dialog() ? host->dialog()->kind : Kind::None; }

    std::shared_ptr<DesktopHost> host;
    std::shared_ptr<RecordingSystem> system;
    std::unique_ptr<eng::HeadlessLoop> loop;
    std::vector<eng::HostCallback> reports;
};

TEST_F(DesktopHostPagesTest, DeclineSaysWhyAndLeadsBackToTheConsent) {
    host->call("ShowPolicy");
    ASSERT_TRUE(host->pressDialogButton(1));  // Decline
    // Two frames give a queued report or a quit request time to surface; without them the two
    // negative checks below would prove nothing.
    loop->frames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(loop->engine().quitRequested());
    ASSERT_EQ(shown(), Kind::PolicyDeclined);
    EXPECT_EQ(host->dialog()->title, "Your consent is needed");
    EXPECT_NE(host->dialog()->text.find("can only start once you accept"), std::string::npos);
    EXPECT_EQ(host->dialog()->buttons, std::vector<std::string>{"Read again"});
    ASSERT_TRUE(host->pressDialogButton(0));
    ASSERT_EQ(shown(), Kind::Policy);
    ASSERT_TRUE(host->pressDialogButton(0));  // Agree, the second time round
    loop->frame();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].name, "onPolicyAgree");
    EXPECT_EQ(shown(), Kind::None);
}

// Traces the queue: verification was asked for first and shows first, then the consent. The
// play-time notice stays behind the refusal, the return to the consent and the page opened from
// it, and appears only after Agree.
TEST_F(DesktopHostPagesTest, TheConsentWaitsItsTurnButItsAnswersComeFirst) {
    host->call("startVerified");
    host->call("ShowPolicy");
    host->call("showLeftTimeDialog", {int32_t{5}});
    EXPECT_EQ(shown(), Kind::Verification);
    host->pressDialogButton(2);  // Later
    ASSERT_EQ(shown(), Kind::Policy);
    host->pressDialogButton(1);  // Decline: the explanation before the play-time notice
    EXPECT_EQ(shown(), Kind::PolicyDeclined);
    host->pressDialogButton(0);
    EXPECT_EQ(shown(), Kind::Policy);
    host->pressDialogLink(1);  // a page in front of the consent
    EXPECT_EQ(shown(), Kind::Page);
    // The same button index is pressed twice on different dialogs: the first press closes the
    // page, which brings the consent back, and the second agrees to it.
    host->pressDialogButton(0);
    host->pressDialogButton(0);  // Agree
    EXPECT_EQ(shown(), Kind::LeftTime);
    loop->frame();  // the agreement's reports are delivered here, not in the next test
    EXPECT_EQ(reports.front().name, "onPolicyAgree");
}

TEST_F(DesktopHostPagesTest, ConsentAndSettingsOpenReadablePagesInBothLanguages) {
    struct Case {
        const char* language;
        const char* method;  // nullptr: the consent dialog's link
        size_t link;
        const char* title;
    } cases[] = {
        {"en_US", nullptr, 0, "Terms of Service"},
        {"en_US", nullptr, 1, "Privacy Policy"},
        {"en_US", "clickRules", 0, "Terms of Service"},
        {"en_US", "clickPrivacy", 0, "Privacy Policy"},
        {"zh_CN", "clickRules", 0, "用户服务条款"},
        {"zh_CN", "clickPrivacy", 0, "隐私政策"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + (c.method ? c.method : "link"));
        // The language is set before the host is made and before the page is opened, so both see
        // the case's language.
        eng::DeviceLanguage::setOverride(c.language);
        use({});
        if (c.method) {
            host->call(c.method);
        } else {
            host->call("ShowPolicy");
            // The consent has two links, 0 and 1. Index 2 is refused and leaves the dialog as it
            // was, so the valid press that follows still works.
            EXPECT_FALSE(host->pressDialogLink(2));
            ASSERT_TRUE(host->pressDialogLink(c.link));
        }
        ASSERT_EQ(shown(), Kind::Page);
        EXPECT_EQ(host->dialog()->title, c.title);
        // The size is in bytes: a Chinese character usually takes three in UTF-8, so about 67 of
        // them already pass this bound.
        EXPECT_GT(host->dialog()->text.size(), 200u);  // a page to read, not a line
        ASSERT_TRUE(host->pressDialogButton(0));       // Close
        // Closing a page opened from the consent returns to the consent.
        EXPECT_EQ(shown(), c.method ? Kind::None : Kind::Policy);
        EXPECT_TRUE(reports.empty());
    }
}

// A question mark or a line break in the address could add mail fields beyond the recipient. Such
// an address is therefore answered like a missing one: no link is made and the page says so.
TEST_F(DesktopHostPagesTest, FeedbackOpensAMailLinkToAPlainAddressOnly) {
    struct Case {
        const char* address;
        bool opens;        // the system's answer
        const char* link;  // "" when no link may be made
        const char* says;
    } cases[] = {
        {"help@tangram.example", true, "mailto:help@tangram.example?subject=Tangram%20feedback",
         "Your mail program opens a message to help@tangram.example"},
        {"help@tangram.example", false, "mailto:help@tangram.example?subject=Tangram%20feedback",
         "Write to help@tangram.example"},
        {"", true, "", "No feedback address"},
        {"help@tangram.example?cc=all@else.example", true, "", "No feedback address"},
        {"help@tangram.example\r\nBcc: x@y.example", true, "", "No feedback address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        DesktopHost::Settings s;
        s.feedbackAddress = c.address;
        use(s);
        // Has to follow `use`, which creates a new RecordingSystem with `opens` back at true.
        system->opens = c.opens;
        host->call("clickFeedback");
        // In the second case the system refuses, yet the link is still expected here, because the
        // attempt is recorded. Only the page's wording changes, to an address the player can write
        // to.
        EXPECT_EQ(system->opened,
                  *c.link ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        ASSERT_EQ(shown(), Kind::Page);
        EXPECT_NE(host->dialog()->text.find(c.says), std::string::npos) << host->dialog()->text;
    }
}

TEST_F(DesktopHostPagesTest, ShareGoesToTheSystemAndItsOutcomeIsReported) {
    EXPECT_TRUE(eng::hostBool(host->call("isShareAvailable")));
    struct Case {
        eng::HostSystem::ShareResult result;
        const char* reported;
    } cases[] = {{eng::HostSystem::ShareResult::Shared, "shared"},
                 {eng::HostSystem::ShareResult::Copied, "copied"},
                 {eng::HostSystem::ShareResult::Cancelled, "cancelled"},
                 {eng::HostSystem::ShareResult::Failed, "failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        use({});
        host->call("share", {std::string("My Share"), std::string(""), std::string("Play!")});
        EXPECT_EQ(system->shared, std::vector<std::string>{"My Share|Play!"});
        loop->frames(3);  // the system answers later (a share sheet stays open a while)
        EXPECT_TRUE(reports.empty());
        system->answer(c.result);
        // The answer only queues the report; this frame delivers it, exactly once.
        loop->frame();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].name, "onShareResult");
        EXPECT_EQ(eng::hostString(reports[0].args.at(0)), c.reported);
    }
    // An answer that comes after the host has gone is dropped.
    host->call("share", {std::string("My Share"), std::string(""), std::string("Play!")});
    // Keeps the system and its parked callback alive while the bridge and the fixture let go of
    // the host. The late answer then has no host to report to, and the test passes by getting
    // through the call.
    std::shared_ptr<RecordingSystem> keep = system;
    eng::HostBridge::reset();
    host.reset();
    keep->answer(eng::HostSystem::ShareResult::Copied);
}

TEST_F(DesktopHostPagesTest, AddressesGoToTheSystem) {
    EXPECT_TRUE(eng::hostBool(host->call("openURL", {std::string("https://store.example")})));
    system->opens = false;
    // The result of openURL follows the system's own answer, and the refused call is counted as
    // well, hence two recorded addresses below.
    EXPECT_FALSE(eng::hostBool(host->call("openURL", {std::string("https://store.example")})));
    EXPECT_EQ(system->opened.size(), 2u);
    // An unknown method leaves this message in the log, so its absence shows that both names are
    // handled.
    eng::LogCapture log;
    host->call("isShareAvailable");
    host->call("clickRules");
    EXPECT_FALSE(log.contains("no such host method"));
}

}  // namespace
}  // namespace ads_test
