#pragma once
// Shows the banner when its scene object starts.
#include "engine/core/Component.h"

namespace VornikLib {

class BannerShow : public eng::Component {
public:
    void awake() override;
    void start() override;
};

}  // namespace VornikLib
