#pragma once
// Starts the analytics service once per process when its scene object is created; later
// creations (scene reloads) do nothing more.
#include "engine/core/Component.h"

namespace VornikLib {

class Statistics : public eng::Component {
public:
    static Statistics* instance();
    // Whether the service has been started in this process.
    static bool& started();
    void awake() override;
};

// Scene components of the other analytics receivers; nothing to do on this platform.
class FacebookAnalytics : public eng::Component {};
class AppsFlyerSetup : public eng::Component {};

}  // namespace VornikLib
