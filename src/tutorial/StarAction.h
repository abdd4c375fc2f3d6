#pragma once
// The star burst left where an outline walker stops: it spins about the view axis and shrinks
// away in one second, then removes its object.
#include "engine/core/Component.h"

class StarAction : public eng::Component {
public:
    int rotateSpeed = 50;  // degrees per second

    void start() override;
    void update() override;
};
