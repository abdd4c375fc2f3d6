#pragma once
// The boot scene's entry: when created it starts loading the main scene (build index 1)
// asynchronously. `Jump` is its identical twin.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

class EnterMainScene : public eng::Component {
public:
    void awake() override;
    std::shared_ptr<eng::AsyncOperation> operation;
};

class Jump : public EnterMainScene {};
