// Area files ({"Item": {"shadowArea": [...], "tArea": [...]}}): read, then looked up the way
// the completion check does, for packs and puzzles inside and outside the tables.
#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    AreaError area = LevelFiles::ReadAreaError(fuzz::text(data, size), "fuzz area");
    for (int pack : {-1, 0, 1, 5, 6})
        for (int lv : {0, 1, 100, 101}) {
            (void)AreaError::Entry(area.shadowArea, pack, lv);
            (void)AreaError::Entry(area.tArea, pack, lv);
        }
    return 0;
}
