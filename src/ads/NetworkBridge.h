#pragma once
// Shared plumbing of the network bridges: host calls that carry the bridge's own network index
// instead of 0, and the enable-flag test behind Disable().
#include <cstdint>

#include "ads/AdType.h"

namespace VornikLib {

class NetworkBridge {
public:
    explicit NetworkBridge(AdType index) : index_(index) {}
    AdType index() const { return index_; }

protected:
    // True when the network's enable flag is 0.
    bool flagOff() const;
    bool ask(const char* method) const;
    void send(const char* method) const;

private:
    AdType index_;
};

}  // namespace VornikLib
