/*
 * Forwards each call to the running engine and caches nothing. Frame values come from the engine's
 * shared TimeState, while realtimeSinceStartup asks the real clock, so it can advance within a
 * frame.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

float Time::deltaTime() { return Engine::get().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::get().time().unscaledDeltaTime; }
double Time::time() { return Engine::get().time().time; }
double Time::unscaledTime() { return Engine::get().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::get().realClock().now(); }
float Time::timeScale() { return Engine::get().time().timeScale; }
// A negative scale is stored as 0, which stops scaled time instead of reversing it.
void Time::setTimeScale(float scale) { Engine::get().time().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return Engine::get().time().frameCount; }
int Time::targetFrameRate() { return Engine::get().time().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Engine::get().time().targetFrameRate = fps; }

}  // namespace eng
