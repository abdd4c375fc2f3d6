/*
 * Supplies the one process-wide row list that ConfigDownload appends to.
 */
#include "services/MoreGameDataSource.h"

#include "engine/core/Instances.h"

namespace VornikLib {

MoreGameDataSource& MoreGameDataSource::instance() {
    return eng::ProcessInstance<MoreGameDataSource>::get();
}

}  // namespace VornikLib
