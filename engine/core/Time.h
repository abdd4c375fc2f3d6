#pragma once
// Frame time, scaled game time and real time of the running engine.

namespace eng {

struct TimeState {
    float deltaTime = 0;          // scaled duration of the current frame
    float unscaledDeltaTime = 0;  // real duration of the current frame
    double time = 0;              // scaled game time since start
    double unscaledTime = 0;      // real frame time since start
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = -1;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// Static access to the running engine's time, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();  // read from the real clock now
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace eng
