// Ad distribution lists (one or more ad items with their banner, interstitial and video rows)
// read and applied to the ad manager's slot tables, which starts the networks they enable.
// The manager and every bridge are dropped after each input.
#include "ads/AdsManager.h"
#include "config/ConfigDocument.h"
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
    if (auto items = VornikLib::ConfigDocument::ReadAdDistribution(fuzz::text(data, size)))
        VornikLib::AdsManager::instance().SetAdValue(*items);
    eng::Instances::resetAll();
    return 0;
}
