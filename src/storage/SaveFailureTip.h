#pragma once
// Tells the player, once per run, that progress cannot be saved right now: the engine's
// SaveFailureNotice says so when the preference file cannot take a change (a full disk, a
// read-only folder, a file locked by another copy of the game) or the browser's storage refused
// a save. The floating tip shows the text in the player's language; the progress itself is
// kept while the game runs and saved as soon as it can be. Sits in the main scene.
#include "engine/core/Component.h"

class SaveFailureTip : public eng::Component {
public:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    int listening_ = 0;
    bool waiting_ = false;
};
