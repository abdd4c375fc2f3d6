#pragma once
// The play area's materials, loaded by resource path like a phone engine's material assets:
// "Materials/TangramShadow" (the snap ghost), "Materials/PureColor" (the silhouette's plain
// lines), "Materials/Walker" (the lines once the solved outline has been walked), and the
// materials of the piece and silhouette templates. A path loads the same shared material
// every time; an unknown path is logged and gives a plain white one.
#include <string>

#include "engine/render/Material.h"

class PuzzleMaterials {
public:
    static inline const std::string kTangramShadow = "Materials/TangramShadow";
    static inline const std::string kPureColor = "Materials/PureColor";
    static inline const std::string kWalker = "Materials/Walker";
    static inline const std::string kTangram = "Materials/Tangram";
    static inline const std::string kShadow = "Materials/Shadow";

    static eng::MaterialRef Load(const std::string& path);
};
