// Level files ({"Items": [levels]}) as they come from a content bundle: read, checked the way a
// puzzle is checked before it is laid out, and, when the check passes, drawn as the black
// thumbnail (which walks every piece's points and triangles).
#include "content/CreateThumbnail.h"
#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelContentCheck.h"
#include "puzzle/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    for (const Level& level : LevelFiles::ReadLevels(fuzz::text(data, size), "fuzz level")) {
        if (!LevelContentCheck::CheckLevel(level).empty()) continue;
        (void)CreateThumbnail::RenderBlack(level, 24);
    }
    return 0;
}
