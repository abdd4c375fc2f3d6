#pragma once
// Keeps one child of its object, chosen at random when the object starts, visible and hides
// the others.
#include "engine/core/Component.h"

class DashedBehaviour : public eng::Component {
public:
    void start() override;
};
