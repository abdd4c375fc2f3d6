/*
 * Copies a list row into a cell's display fields, once per cell.
 */
#include "services/MoreGameCell.h"

#include "services/Common.h"

namespace VornikLib {

void MoreGameCell::SetCellInfo(int32_t row, const MoreGameCellInfo& info) {
    if (assigned) return;
    titleText = info.title;
    subTitleText = info.subTitle;
    // In Chinese the label already present is kept.
    if (!Common::instance().isChineseLanguge()) enterLabel = "Enter";
    // Rows count from zero, so row 0 shows "1".
    numberText = std::to_string(row + 1);
    iconImage = info.tex;
    appid = info.appid;
    assigned = true;
}

}  // namespace VornikLib
