#pragma once
// The templates of the solved-outline walk: the manager, the walker (which is also the start
// marker) and the star left where a walker stops. Register them once per engine, before the
// puzzle controller makes its walker manager from kWalkerMng.
#include <string>

namespace eng {
class Engine;
}

namespace OutlineTemplates {

inline const std::string kWalkerMng = "Prefabs/OutlineWalkerMng";
inline const std::string kWalker = "Prefabs/OutlineWalker";
inline const std::string kStar = "Prefabs/WalkerStar";

// Paths that already have a template keep it, so a scene may supply its own look.
void Register(eng::Engine& engine);

}  // namespace OutlineTemplates
