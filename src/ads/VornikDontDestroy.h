#pragma once
// A persistent scene anchor of the service library with the two logged preloads.
#include "engine/core/Component.h"

namespace VornikLib {

class VornikDontDestroy : public eng::Component {
public:
    static VornikDontDestroy* Instance();
    void awake() override;
    void PreLoadInter();
    void PreLoadVideo();
};

}  // namespace VornikLib
