#pragma once
// The desktop's system: addresses open in the system's handler (browser, mail program), and
// a share goes to the clipboard, as a desktop has no share sheet.
#include "engine/host/HostSystem.h"

namespace eng {

class SdlHostSystem : public HostSystem {
public:
    bool openUrl(const std::string& url) override;
    void share(const std::string& title, const std::string& text, ShareDone done) override;
};

}  // namespace eng
