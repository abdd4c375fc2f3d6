// Outline files ({"Items": [outlines]}): read and checked as a puzzle's outline is before the
// level is laid out.
#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelContentCheck.h"
#include "puzzle/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    for (const Outline& outline : LevelFiles::ReadOutlines(fuzz::text(data, size), "fuzz outline"))
        (void)LevelContentCheck::CheckOutline(outline);
    return 0;
}
