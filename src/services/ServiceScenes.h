#pragma once
// The service library's scenes on the road to the game:
//   "launch" (the process's first scene): the persistent service object carrying the
//            application monitor, which loads "splash" once per process, the remote
//            configuration client, the play-time monitor, pacing, refill and analytics;
//   "splash" (build index 2): the splash component, which sends a first launch to "policy"
//            and every later one on to the boot scene;
//   "policy" (build index 3): asks the host for the consent dialog and waits for
//            onPolicyAgree, which stores "PolicyDone" and loads the boot scene.
// The app registers these beside its own scenes and loads "launch" first.
namespace eng {
class Engine;
}

namespace VornikLib {

inline constexpr const char* kLaunchScene = "launch";
inline constexpr int kLaunchSceneIndex = 4;
inline constexpr int kSplashSceneIndex = 2;
inline constexpr int kPolicySceneIndex = 3;

void RegisterServiceScenes(eng::Engine& engine);

// The floating tip (TipPopup) on a canvas of its own, for a process whose road skipped the
// launch scene (a single puzzle, the simulator, the tools): does nothing when a tip exists.
void EnsureFloatingTip();

}  // namespace VornikLib
