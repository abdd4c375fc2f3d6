#pragma once
// The floating tip that shows short messages ("success", a reward notice, ...). The tip's
// text control carries a PoptipMove; showing a tip while one is up restarts its rise.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace VornikLib {

class TipPopup : public eng::Component {
public:
    // Set when the component starts.
    static TipPopup* instance();
    void start() override;

    void PopTip(const std::string& tip);

    // The tip's text object (its Text shows the tip).
    eng::Handle<eng::GameObject> popUp;
    // The text shown last.
    std::string text;
};

}  // namespace VornikLib
