#pragma once
// A one-shot or repeating countdown on its own scene object that runs a completion handler
// when its time is up. It pauses while the application is in the background.
#include <functional>
#include <string>

#include "ads/PauseBehaviour.h"

namespace VornikLib {

class Timer : public PauseBehaviour {
public:
    using CompleteEvent = std::function<void()>;
    using UpdateEvent = std::function<void(float)>;

    float timeTarget = 0;
    float timeStart = 0;
    float timeNow = 0;
    float now = 0;
    float offsetTime = 0;
    float _pauseTime = 0;
    bool isTimer = false;
    bool isEnd = false;
    bool isRepeate = false;
    bool isIgnoreTimeScale = true;
    bool isDestory = true;
    bool isLog = true;
    CompleteEvent onCompleted;
    UpdateEvent updateEvent;

    // A new scene object with that name carrying a new timer.
    static Timer& createTimer(const std::string& name);

    void startTiming(float time, CompleteEvent onCompleted, UpdateEvent update = nullptr,
                     bool isIgnoreTimeScale = true, bool isRepeate = false, bool isDestory = true);
    float Time_() const;
    float GetLeftTime() const;
    void pauseTimer();
    void connitueTimer();
    void OnPauseGame() override;
    void OnResumeGame() override;
    void reStartTimer();
    void changeTargetTime(float delta);
    void destory();

    void update() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace VornikLib
