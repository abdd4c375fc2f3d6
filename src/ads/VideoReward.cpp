/*
 * Plays the reward effect as a chain of timers: RewardStart arms the one that calls
 * RewardFinished, which arms the one that calls RewardParticleReset. Each timer holds a handle to
 * this component, so the chain simply stops if the component is destroyed. An unset scene handle
 * skips just the part that needs it.
 */
#include "ads/VideoReward.h"

#include "ads/RewardCallback.h"
#include "ads/RewardProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "widgets/Timer.h"

namespace VornikLib {

void VideoReward::awake() { rewardObjects.assign(static_cast<size_t>(std::max(0, rewardNum)), {}); }

void VideoReward::RewardStart() {
    if (RewardCallback* cb = rewardCallback.get()) cb->RewardBegin();
    eng::GameObject* spawn = rewardSpawnLocation.get();
    if (spawn) {
        eng::Engine& engine = eng::Engine::get();
        eng::Vec3 from = spawn->transform().position();
        from.z = 0;
        eng::Vec3 to;
        if (eng::GameObject* target = rewardTarget.get()) to = target->transform().position();
        to.z = 0;
        // Replaces the slots of an earlier run. The clamp turns a negative rewardNum into an empty
        // list, where a direct cast to size_t would give a huge one.
        rewardObjects.assign(static_cast<size_t>(std::max(0, rewardNum)), {});
        for (auto& slot : rewardObjects) {
            eng::GameObject* copy = engine.instantiate(rewardTemplate, &spawn->transform());
            if (!copy) break;  // unknown template: logged by the engine
            copy->transform().setPosition(from);
            // The template may already carry a RewardProgress; adding one only when it is missing
            // avoids a second flight on the same copy.
            auto* flight = copy->getComponent<RewardProgress>();
            if (!flight) flight = &copy->addComponent<RewardProgress>();
            flight->targetPosition = to;
            slot = copy->handle();
        }
    }
    eng::Handle<VideoReward> self = handle<VideoReward>();
    // Fires after 1 second, later than the longest flight of 0.75. It is armed even when nothing
    // was spawned, so the end hook and the button still get their turn.
    Timer::createTimer("RewardFinisheddTimer").startTiming(FLIGHT_TIME, [self] {
        if (VideoReward* r = self.get()) r->RewardFinished();
    });
}

void VideoReward::RewardFinished() {
    if (RewardCallback* cb = rewardCallback.get()) cb->RewardEnd();
    if (eng::GameObject* button = videoButton.get()) button->setActive(false);
    eng::GameObject* particle = rewardParticle.get();
    if (!particle) return;
    particle->setActive(true);
    eng::Handle<VideoReward> self = handle<VideoReward>();
    Timer::createTimer("rewardParticleTimer").startTiming(PARTICLE_TIME, [self] {
        if (VideoReward* r = self.get()) r->RewardParticleReset();
    });
}

void VideoReward::RewardParticleReset() {
    if (eng::GameObject* particle = rewardParticle.get()) particle->setActive(false);
}

}  // namespace VornikLib
