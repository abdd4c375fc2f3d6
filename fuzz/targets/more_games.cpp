// The cross-promotion list ("moregame.json"): read, and every entry that was read written and
// read again unchanged.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "services/MoreGameInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto list = VornikLib::MoreGameInfo::ReadList(fuzz::text(data, size));
    if (!list) return 0;
    nlohmann::json written = *list;
    auto again = VornikLib::MoreGameInfo::ReadList(written.dump());
    if (!again || *again != *list) fuzz::broken("a more-games list does not read back as written");
    return 0;
}
