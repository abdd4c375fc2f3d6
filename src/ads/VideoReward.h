#pragma once
// The optional reward effect: after a reward, small objects fly from a spawn point to a target,
// then the video button hides and a particle plays for half a second.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace VornikLib {

class RewardCallback;

class VideoReward : public eng::Component {
public:
    static constexpr float FLIGHT_TIME = 1.0f;    // seconds until RewardFinished
    static constexpr float PARTICLE_TIME = 0.5f;  // seconds the particle shows

    void awake() override;

    void RewardStart();
    void RewardFinished();
    void RewardParticleReset();

    eng::Handle<eng::GameObject> rewardSpawnLocation;
    std::string rewardTemplate;  // template path of one flying object
    eng::Handle<eng::GameObject> rewardTarget;
    eng::Handle<eng::GameObject> videoButton;
    eng::Handle<eng::GameObject> rewardParticle;
    eng::Handle<RewardCallback> rewardCallback;
    int rewardNum = 0;
    std::vector<eng::Handle<eng::GameObject>> rewardObjects;
};

}  // namespace VornikLib
