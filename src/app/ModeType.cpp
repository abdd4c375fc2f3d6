/*
 * Converts modes to and from text through one table indexed by the enumerator's value.
 */
#include "app/ModeType.h"

#include <array>

namespace {
// The order must follow the values of ModeType, 0 to 6.
const std::array<std::string, 7> kNames = {"Easy",   "Medium", "Hard", "Expert",
                                           "Master", "Rotate", "None"};
}

// A value outside the table gives "None" instead of reading past its end.
const std::string& ModeTypeName(ModeType mode) {
    auto i = static_cast<size_t>(mode);
    return i < kNames.size() ? kNames[i] : kNames[6];
}

std::optional<ModeType> ParseModeType(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ModeType>(i);
    return std::nullopt;
}

bool IsClassicMode(ModeType mode) {
    return mode == ModeType::Easy || mode == ModeType::Medium || mode == ModeType::Hard ||
           mode == ModeType::Expert || mode == ModeType::Master;
}
