#pragma once
// The host's answers the service library's own logic depends on: the store channel key and
// the channel SDK's state. Asked afresh on every call, as the host may change its mind.
#include <string>

namespace VornikLib {

class HostChannel {
public:
    // The store channel key ("huawei", "oppo", ...); empty when the host has none.
    static std::string Key();
    // Whether the channel SDK is active (isSDKEnable).
    static bool IsSDKEnable();
    // Whether a host dialog is open (hasOpenedDialogs).
    static bool HasOpenedDialogs();
};

}  // namespace VornikLib
