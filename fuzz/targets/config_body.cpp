// The configuration server's answers: the key-value configuration body applied to the game's
// settings (each rule parses its value), and the check of the ad distribution body. Every
// process-wide instance the rules touch (settings, ad bridge, the in-memory preference store) is
// dropped after each input, so inputs do not see each other.
#include "config/ConfigDocument.h"
#include "config/TarnConfigRequest.h"
#include "engine/core/Instances.h"
#include "engine/io/Folders.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const bool folders = [] {
        eng::Folders::setDataPath(fuzz::scratchDir());
        eng::Folders::setPersistentDataPath(fuzz::scratchDir());
        return true;
    }();
    (void)folders;
    const std::string body = fuzz::text(data, size);
    (void)VornikLib::TarnConfigRequest::ApplyBody(body);
    (void)VornikLib::ConfigDocument::ReadAdDistribution(body);
    eng::Instances::resetAll();
    return 0;
}
