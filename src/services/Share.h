#pragma once
// Sharing a fixed title and text set on the scene object; the device's menu key shares it.
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

class Share : public eng::Component {
public:
    void start() override;
    static void CallShare(const std::string& handline, const std::string& subject,
                          const std::string& text);
    // The platform's report of the menu key's release.
    void MenuKeyUp() { CallShare(title, "", content); }

    std::string title;
    std::string content;
};

// Sharing from the start of the game (the maker's own share texts).
class GPShare : public eng::Component {
public:
    static GPShare* instance();
    void awake() override;
    static void ShareToAndroid(const std::string& title, const std::string& msgText);
    static void OnShare();
};

}  // namespace VornikLib
