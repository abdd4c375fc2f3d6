#pragma once
// The consent scene's component: asks the host to show the privacy policy. The host answers
// with onPolicyAgree, which stores "PolicyDone" and continues to the boot scene.
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

class Policy : public eng::Component {
public:
    static inline const std::string POLICY_DONE = "PolicyDone";
    void start() override;
    // Whether the player has accepted the policy on this device.
    static bool Accepted();
    // Records the acceptance.
    static void Accept();
};

}  // namespace VornikLib
