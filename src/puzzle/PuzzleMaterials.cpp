#include "puzzle/PuzzleMaterials.h"

#include <map>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"

namespace {

// Dark brown of the controls, so the silhouette reads as the figure to fill.
constexpr eng::Color kSilhouette{0.325f, 0.239f, 0.188f, 0.85f};
// The silhouette's edge lines while playing: a lighter brown over the darker figure.
constexpr eng::Color kPlainLine{0.55f, 0.42f, 0.33f, 1.0f};
// The walkers' warm light, drawn into the glow pass once the outline has been walked.
constexpr eng::Color kWalkerLight{1.0f, 0.86f, 0.45f, 1.0f};

struct Library {
    std::map<std::string, eng::MaterialRef> loaded;
};

Library& library() { return eng::ProcessInstance<Library>::get(); }

eng::MaterialRef make(const std::string& path) {
    if (path == PuzzleMaterials::kTangram) return eng::makeMaterial(eng::Color::white(), path);
    if (path == PuzzleMaterials::kTangramShadow)
        return eng::makeMaterial(eng::Color::white().withAlpha(0.45f), path);
    if (path == PuzzleMaterials::kShadow) return eng::makeMaterial(kSilhouette, path);
    if (path == PuzzleMaterials::kPureColor) return eng::makeMaterial(kPlainLine, path);
    if (path == PuzzleMaterials::kWalker) {
        auto m = eng::makeMaterial(kWalkerLight, path);
        m->glow = true;
        return m;
    }
    eng::Log::error("No material at \"" + path + "\"; using plain white");
    return eng::makeMaterial(eng::Color::white(), path);
}

}  // namespace

eng::MaterialRef PuzzleMaterials::Load(const std::string& path) {
    auto& loaded = library().loaded;
    auto it = loaded.find(path);
    if (it != loaded.end()) return it->second;
    return loaded[path] = make(path);
}
