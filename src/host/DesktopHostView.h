#pragma once
// What the desktop host shows, drawn with the interface toolkit over everything else: the
// house advert card (promotion, countdown, close button), the splash advert, the dialogs and
// the banner strip. It follows the host's state; its buttons act on the host.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace eng {

class DesktopHost;

class DesktopHostView {
public:
    // Above every game canvas.
    static constexpr int SORTING_ORDER = 30000;

    explicit DesktopHostView(DesktopHost& host) : host_(host) {}
    ~DesktopHostView();
    DesktopHostView(const DesktopHostView&) = delete;
    DesktopHostView& operator=(const DesktopHostView&) = delete;

    // Builds, refreshes or removes the interface to match the host (needs a running engine).
    void sync();
    // The interface's root object; nullptr while nothing is shown.
    GameObject* root() const { return root_.get(); }

private:
    std::string stateKey() const;
    void rebuild();
    void buildCard(Transform& parent);
    void buildDialog(Transform& parent);
    void buildBanner(Transform& parent);
    void refreshCountdown();

    DesktopHost& host_;
    Handle<GameObject> root_;
    Handle<GameObject> countdown_;
    std::string key_;
};

}  // namespace eng
