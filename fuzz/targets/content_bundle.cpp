// Content bundles (zip archives of text assets and sprite atlases): the bytes become the bundle
// file, which is opened, and every text and atlas it lists is read.
#include "engine/io/ContentBundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const std::string file = fuzz::scratchDir() + "/bundle.zip";
    if (!fuzz::writeFile(file, data, size)) fuzz::broken("cannot write " + file);
    auto bundle = eng::ContentBundle::open(file);
    if (!bundle) return 0;
    for (const std::string& name : bundle->textNames()) (void)bundle->loadText(name);
    for (const std::string& atlas : bundle->atlasNames()) (void)bundle->loadAtlas(atlas);
    return 0;
}
