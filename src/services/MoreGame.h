#pragma once
// The start screen's more-games link: the maker's developer page in the store on the Google
// Play channel, the channel's own store through the host on OPPO, the maker's web site
// elsewhere. The addresses are settings.
#include "engine/core/Component.h"

namespace VornikLib {

class MoreGame : public eng::Component {
public:
    static void MoreGameLink();
    static void ShowBanner();
};

}  // namespace VornikLib
