#pragma once
// Checks a puzzle's records before it is laid out, so bad content is refused with a clear
// reason instead of building a broken level: every piece needs a start turn, a polygon of at
// least three points with triangles inside it, and finite coordinates; the outline needs its
// silhouette shape and segments between vertices it holds.
#include <string>

#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"

class LevelContentCheck {
public:
    // Empty when the records can be played, else why not.
    static std::string Check(const Level& level, const Outline& outline);
    static std::string CheckLevel(const Level& level);
    static std::string CheckOutline(const Outline& outline);
};
