#pragma once
// The remote configuration client: when it starts it fetches the key-value settings from the
// configuration server once (no retry) and applies them over the compiled-in defaults; a
// successful fetch starts the first ad refill. A failed or malformed answer applies nothing.
#include <string>
#include <vector>

#include "config/ConfigItem.h"
#include "engine/core/Component.h"

namespace VornikLib {

class TarnConfigRequest : public eng::Component {
public:
    // Process-wide results besides the Configuration fields.
    struct Results {
        std::string MarketId;
        std::string Shutdown;
        // Whether the host shows a splash advert at launch; once set it stays set.
        bool SplashFetch = false;
    };
    static Results& results();

    void start() override;

    // Applies a list in order; later items overwrite earlier ones. `isTest` is not used.
    static void ProcessItemData(const std::vector<ConfigItem>& items, bool isTest);

    // The whole request: fetch, check, apply. `startRefill` runs the first ad refill after a
    // successful fetch (the test configuration does not).
    static eng::Routine Request(bool test, bool startRefill);

    // Applies a body as the server sent it: false (logged, nothing applied) when malformed.
    static bool ApplyBody(const std::string& body);
};

}  // namespace VornikLib
