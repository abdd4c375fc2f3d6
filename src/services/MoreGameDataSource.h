#pragma once
// The rows of the cross-promotion list, in the order their icons became ready.
#include <memory>
#include <vector>

#include "services/MoreGameCellInfo.h"

namespace VornikLib {

class MoreGameDataSource {
public:
    static MoreGameDataSource& instance();
    std::vector<std::shared_ptr<MoreGameCellInfo>> cellList;
};

}  // namespace VornikLib
