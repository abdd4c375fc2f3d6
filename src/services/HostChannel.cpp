/*
 * Each method makes one named call on the current host bridge and converts the reply, keeping
 * nothing between calls.
 */
#include "services/HostChannel.h"

#include "engine/host/HostBridge.h"

namespace VornikLib {

std::string HostChannel::Key() {
    return eng::hostString(eng::HostBridge::current().call("getChannelName"));
}

bool HostChannel::IsSDKEnable() {
    return eng::hostBool(eng::HostBridge::current().call("isSDKEnable"));
}

bool HostChannel::HasOpenedDialogs() {
    return eng::hostBool(eng::HostBridge::current().call("hasOpenedDialogs"));
}

}  // namespace VornikLib
