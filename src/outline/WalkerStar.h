#pragma once
// The star burst left where an outline walker stops: it spins and shrinks away in one second,
// then removes its object. A stand-in with the tutorial star's behaviour, kept separate so the
// tutorial's own star component can replace it on the star template.
#include "engine/core/Component.h"

class WalkerStar : public eng::Component {
public:
    int rotateSpeed = 50;  // degrees per second

    void start() override;
    void update() override;
};
