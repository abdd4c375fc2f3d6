/*
 * Converts between screen types and names by position: the index in kNames is the enum value, so
 * both lists must change together and keep the same order.
 */
#include "screens/UIPanelType.h"

#include <array>

namespace {
const std::array<std::string, 15> kNames = {"GameStart", "Setting",     "Pause",     "Game",
                                            "GameOver",  "ModeSelect",  "Jiesuo",    "Comment",
                                            "MovieFree", "HintConfirm", "SkipOffer", "SkipConfirm",
                                            "Levels",    "RotateMode",  "None"};
}

const std::string& UIPanelTypeName(UIPanelType type) {
    // A negative value becomes a huge size_t, so one comparison sends values outside the table on
    // either side to "None".
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : kNames[14];
}

std::optional<UIPanelType> ParseUIPanelType(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<UIPanelType>(i);
    return std::nullopt;
}
