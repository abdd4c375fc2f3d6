#pragma once
// A component that can be told the game is paused.
#include "engine/core/Component.h"

namespace VornikLib {

class PauseBehaviour : public eng::Component {
public:
    bool paused = false;
    virtual void OnPauseGame() { paused = true; }
    virtual void OnResumeGame() { paused = false; }
};

}  // namespace VornikLib
