/*
 * Keeps a process-wide handle to the component that woke last and opens the configured store page
 * through UrlOpener. RateStar is static and works without a live component.
 */
#include "services/Rate.h"

#include "config/ServiceSettings.h"
#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "services/UrlOpener.h"

namespace VornikLib {

namespace {
eng::Handle<Rate>& current() { return eng::processHandle<Rate>(); }
}  // namespace

Rate* Rate::instance() { return current().get(); }

void Rate::awake() { current() = handle<Rate>(); }

bool Rate::RateStar() {
    return UrlOpener::Open(ServiceSettings::instance().storePage(), "store page");
}

}  // namespace VornikLib
