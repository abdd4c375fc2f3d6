#pragma once
// Dispatches one finger to every InputHandler component on its object, at most one call per
// frame: the first touch's phase began gives a down, ended or cancelled an up, moved or
// stationary a move; further fingers are ignored. With no touch on the screen the primary
// mouse button stands in for the finger.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class InputHandler;

class InputController : public eng::Component {
public:
    // Collects the handlers, in the object's component order.
    void start() override;
    void update() override;

    size_t HandlerCount() const { return handlers.size(); }

private:
    struct Entry {
        eng::Handle<eng::Component> component;
        InputHandler* handler;
    };
    template <class Fn>
    void Each(Fn fn);

    std::vector<Entry> handlers;
    bool mouseDown = false;
};
