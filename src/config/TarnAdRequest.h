#pragma once
// The ad distribution requests. Nothing in this application starts them; a caller (a
// developer tool, a later build) runs GetRequest() or GetTestRequest() as a routine of this
// component. A successful answer is stored under "AdDistSave" and applied to the ad manager.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace VornikLib {

class TarnAdRequest : public eng::Component {
public:
    // Set when the component starts.
    static TarnAdRequest* instance();

    void start() override;

    eng::Routine GetRequest();
    eng::Routine GetTestRequest();
    // The test request then shows its outcome as a tip.
    void GetAdConfigTest() { adTestGet = true; }

    bool adTestGet = false;

    // Applies a distribution body: false (logged, nothing stored or applied) when malformed.
    static bool ApplyBody(const std::string& body);

private:
    eng::Routine Request(bool test);
};

}  // namespace VornikLib
