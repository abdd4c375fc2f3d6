#pragma once
// The boot scene's entry: when created it starts loading the main scene (build index 1)
// asynchronously, and lets it open once the streaming assets are on hand (a browser page may
// still be fetching them). `Jump` is its identical twin.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

class EnterMainScene : public eng::Component {
public:
    void awake() override;
    void update() override;
    std::shared_ptr<eng::AsyncOperation> operation;
};

class Jump : public EnterMainScene {};
