#pragma once
// The share plug-in beside the host: a static "share" taking title, subject and text. Looked
// up through the host ("isShareAvailable"); when it is missing, sharing is unavailable. Hosts
// that can tell how a share ended report it as "onShareResult".
#include <string>

namespace VornikLib {

class SharePlugin {
public:
    static bool Available();
    // False (logged) when the plug-in is missing.
    static bool share(const std::string& title, const std::string& subject,
                      const std::string& text);
    // The host's word on how a share ended ("shared", "copied", "cancelled", anything else a
    // failure), told to the player in the floating tip.
    static void OnResult(const std::string& result);
    // The tip for a result, in the player's language.
    static std::string ResultTip(const std::string& result, bool chinese);
};

}  // namespace VornikLib
