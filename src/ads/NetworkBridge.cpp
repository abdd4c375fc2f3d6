/*
 * Host calls carry the stored network index as their only argument, so one method name can serve
 * several networks; flagOff asks AdBridge instead.
 */
#include "ads/NetworkBridge.h"

#include "ads/AdBridge.h"
#include "engine/host/HostBridge.h"

namespace VornikLib {

bool NetworkBridge::flagOff() const { return AdBridge::instance().IsAdEnable(index_) == 0; }

bool NetworkBridge::ask(const char* method) const {
    return eng::hostBool(eng::HostBridge::current().call(method, {int32_t{index_}}));
}

void NetworkBridge::send(const char* method) const {
    eng::HostBridge::current().call(method, {int32_t{index_}});
}

}  // namespace VornikLib
