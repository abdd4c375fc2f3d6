#pragma once
// What a host hands on to the system around the game: addresses (web pages, mail links), and
// text to share (a share sheet where there is one, the clipboard otherwise). The desktop's is
// SDL's; the browser's is the page's (Web Share, the clipboard, a new tab).
#include <functional>
#include <string>

namespace eng {

class HostSystem {
public:
    // How a share ended: the share sheet took it, it was copied to the clipboard, the player
    // closed the sheet, or nothing worked.
    enum class ShareResult { Shared, Copied, Cancelled, Failed };
    using ShareDone = std::function<void(ShareResult)>;

    virtual ~HostSystem() = default;
    // False when the system refused the address at once (no handler, bad address).
    virtual bool openUrl(const std::string& url) = 0;
    // Shares `text`; `done` runs once on the main thread, maybe frames later.
    virtual void share(const std::string& title, const std::string& text, ShareDone done) = 0;

    static const char* resultName(ShareResult r);
};

// Opens nothing and shares nothing (headless runs and tests).
class NullHostSystem : public HostSystem {
public:
    bool openUrl(const std::string&) override { return false; }
    void share(const std::string&, const std::string&, ShareDone done) override {
        if (done) done(ShareResult::Failed);
    }
};

}  // namespace eng
