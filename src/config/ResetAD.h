#pragma once
// The hidden diagnostics switch (bound to a control of the scene) and the test configuration
// request it starts.
#include "engine/core/Component.h"

namespace VornikLib {

class ResetAD : public eng::Component {
public:
    static ResetAD* instance();
    void awake() override;

    // Flips the diagnostics; when they come on, the test configuration is fetched a second
    // later. Either way the rating prompt may be offered again.
    void AdLogSwitch();
    // Starts the test configuration request.
    void GetKVConfig();
};

}  // namespace VornikLib
