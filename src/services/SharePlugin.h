#pragma once
// The share plug-in beside the host: a static "share" taking title, subject and text. Looked
// up through the host ("isShareAvailable"); when it is missing, sharing is unavailable.
#include <string>

namespace VornikLib {

class SharePlugin {
public:
    static bool Available();
    // False (logged) when the plug-in is missing.
    static bool share(const std::string& title, const std::string& subject,
                      const std::string& text);
};

}  // namespace VornikLib
