// The screen table ("UIPanelType": {"infoList": [...]}) read as the screen manager reads it.
#include "fuzz/FuzzSupport.h"
#include "screens/UIPanelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (auto table = ReadUIPanelTable(fuzz::text(data, size)))
        for (const auto& [type, path] : *table)
            if (type == UIPanelType::None) fuzz::broken("the table lists the None screen");
    return 0;
}
