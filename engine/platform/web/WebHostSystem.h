#pragma once
// The browser's system, through the page (web/site/index.html): addresses open in a new tab
// or the mail program (Module.tangramOpenUrl), and a share goes to the Web Share API where the
// browser has it, to the clipboard otherwise (Module.tangramShare). The page answers a share
// later, between frames, through tangram_share_done.
#include <map>

#include "engine/host/HostSystem.h"

namespace eng::web {

class WebHostSystem : public HostSystem {
public:
    ~WebHostSystem() override;
    bool openUrl(const std::string& url) override;
    void share(const std::string& title, const std::string& text, ShareDone done) override;

    // The page's answer to the share with this token ("shared", "copied", "cancelled",
    // anything else: failed). Unknown tokens are ignored.
    static void answer(int token, const std::string& result);

private:
    static std::map<int, ShareDone>& pending();
};

}  // namespace eng::web
