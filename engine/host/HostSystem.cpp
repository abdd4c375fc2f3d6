/*
 * Turns the outcome of a share into a fixed lowercase word, with "failed" for a value outside the
 * enum.
 */
#include "engine/host/HostSystem.h"

namespace eng {

const char* HostSystem::resultName(ShareResult r) {
    switch (r) {
        case ShareResult::Shared:
            return "shared";
        case ShareResult::Copied:
            return "copied";
        case ShareResult::Cancelled:
            return "cancelled";
        case ShareResult::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace eng
