#pragma once
// Reading the screen table (the "UIPanelType" text resource): {"infoList": [{"panelTypeString":
// "<screen type>", "path": "<prefab path>"}, ...]}. A table with an unknown or repeated screen
// type, or of another shape, is refused whole with one logged error, so no screen is shown from
// half a table.
#include <map>
#include <optional>
#include <string>

#include "screens/UIPanelType.h"

std::optional<std::map<UIPanelType, std::string>> ReadUIPanelTable(const std::string& text);
