#pragma once
// One row of the cross-promotion list, ready to show once its icon has arrived.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace VornikLib {

struct MoreGameCellInfo {
    std::string title;
    std::string subTitle;
    std::string appid;
    // The icon's file name in the persistent-data folder.
    std::string iconName;
    std::shared_ptr<eng::Image> tex;
};

}  // namespace VornikLib
