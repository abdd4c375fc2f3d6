/*
 * Runs VideoReward from RewardStart to the end of its sequence by stepping frames. It spawns coins
 * from a template at the spawn point, each flies to the target through its RewardProgress, and
 * later the button hides and the particle shows for a while. The tests check state at chosen frame
 * counts, so a change to a duration in the sequence means new counts here.
 */
#include "AdsFixture.h"
#include "ads/RewardCallback.h"
#include "ads/RewardProgress.h"
#include "ads/VideoReward.h"
#include "engine/core/Transform.h"

namespace ads_test {
namespace {

using namespace VornikLib;

struct CountingCallback : RewardCallback {
    int begun = 0, ended = 0;
    void RewardBegin() override { ++begun; }
    void RewardEnd() override { ++ended; }
};

class VideoRewardTest : public AdsFixture {};

TEST_F(VideoRewardTest, RewardsFlyToTheTargetThenTheButtonHidesAndTheParticlePlays) {
    // The template must be registered under the same name that rewardTemplate holds, and needs a
    // RewardProgress, since that component carries the target position.
    engine().registerTemplate("Reward/Coin",
                              [](eng::GameObject& root) { root.addComponent<RewardProgress>(); });
    eng::GameObject& spawnPoint = engine().createObject("Spawn");
    // The depths of 5 and 7 are there to be dropped: coins start at z 0 and aim at z 0.
    spawnPoint.transform().localPosition = {1, 2, 5};
    eng::GameObject& target = engine().createObject("Target");
    target.transform().localPosition = {4, -3, 7};
    eng::GameObject& button = engine().createObject("VideoButton");
    eng::GameObject& particle = engine().createObject("Particle");
    particle.setActive(false);
    CountingCallback& cb = spawn<CountingCallback>("Callback");

    eng::GameObject& holder = engine().createObject("Reward");
    VideoReward& reward = holder.addComponent<VideoReward>();
    reward.rewardNum = 3;
    reward.rewardTemplate = "Reward/Coin";
    reward.rewardSpawnLocation = spawnPoint.handle();
    reward.rewardTarget = target.handle();
    reward.videoButton = button.handle();
    reward.rewardParticle = particle.handle();
    reward.rewardCallback = cb.handle<RewardCallback>();

    reward.RewardStart();
    EXPECT_EQ(cb.begun, 1);
    ASSERT_EQ(reward.rewardObjects.size(), 3u);
    // The entries are handles that turn false once their object is destroyed, so the same list
    // later shows that the flights ended.
    for (auto& coin : reward.rewardObjects) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->transform().position(), (eng::Vec3{1, 2, 0}));
        EXPECT_EQ(coin->getComponent<RewardProgress>()->targetPosition, (eng::Vec3{4, -3, 0}));
    }
    // After 20 frames, about 0.33 s, the coin must be strictly between the start x of 1 and the
    // target x of 4.
    loop->frames(20);
    eng::Vec3 mid = reward.rewardObjects[0]->transform().position();
    EXPECT_GT(mid.x, 1);
    EXPECT_LT(mid.x, 4);
    loop->frames(30);  // 0.83 s: every flight is over
    for (auto& coin : reward.rewardObjects) EXPECT_FALSE(coin);
    EXPECT_TRUE(button.activeSelf());
    // This makes 62 frames in all, about 1.03 s, when the end step has run; 32 more, about 0.53 s,
    // hide the particle again.
    loop->frames(12);
    EXPECT_EQ(cb.ended, 1);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(particle.activeSelf());
    loop->frames(32);
    EXPECT_FALSE(particle.activeSelf());
}

TEST_F(VideoRewardTest, WithoutASpawnPointOnlyTheEndFollows) {
    VideoReward& reward = spawn<VideoReward>("Reward");
    eng::GameObject& button = engine().createObject("VideoButton");
    reward.videoButton = button.handle();
    reward.rewardNum = 2;
    reward.RewardStart();
    EXPECT_TRUE(reward.rewardObjects.empty() || !reward.rewardObjects[0]);
    // The same 62 frames as in the full run: with nothing to fly, the end step still comes and
    // hides the button.
    loop->frames(62);
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace ads_test
