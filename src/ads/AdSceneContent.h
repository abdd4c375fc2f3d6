#pragma once
// The scene content the advertising side looks for, for the scenes that carry the service
// objects: the ad-break notice ("AdBreak" with "AdBreakText", under "VornikUI"), the rewarded
// video's loading overlay and the diagnostic line ("LogShowText"). Each draws on its own
// canvas above the game's screens.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace VornikLib {

class VideoAD;

class AdSceneContent {
public:
    static constexpr int NOTICE_ORDER = 20000;  // canvas sorting orders
    static constexpr int LOADING_ORDER = 20001;
    static constexpr int LOG_ORDER = 20002;

    // "AdBreak", inactive until a moment is staged, with its text "AdBreakText".
    static eng::GameObject& BuildAdBreakNotice(eng::Transform& vornikUI);
    // An inactive full-screen "Loading" overlay under the video entry point's object, set as its
    // overlay.
    static eng::GameObject& BuildVideoLoading(VideoAD& video);
    // "LogShowText", the diagnostic status line at the top of the screen.
    static eng::GameObject& BuildLogShowText(eng::Transform& parent);
};

}  // namespace VornikLib
