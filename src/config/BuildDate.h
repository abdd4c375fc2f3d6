#pragma once
// The build's version and moment. The version has four parts, major.minor.build.revision:
// build counts the days since 1 January 2000 and revision the seconds since midnight divided
// by two, so the moment can be read back from the version.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace VornikLib {

class BuildDate : public eng::Component {
public:
    // Set when created.
    static BuildDate* instance();
    void awake() override;

    // Hooks of the diagnostics switch; the label is scene content.
    void OnShow() {}
    void NotShow() {}

    // This build's version, "1.0.<days>.<seconds/2>".
    static std::string Version();
    // This build's moment.
    static eng::LocalDateTime Date();
    // The moment a version stands for: 1 January 2000 + build days + 2 × revision seconds.
    // Nothing for a text that is not four dot-separated numbers.
    static std::optional<eng::LocalDateTime> DateOf(const std::string& version);
    // The moment in a standard date-time format of the invariant culture: "d", "D", "f", "F",
    // "g", "G", "M", "s", "t", "T", "u", "Y"; any other text gives "G".
    static std::string ToString(const eng::LocalDateTime& moment, const std::string& format);
    std::string ToString(const std::string& format) const { return ToString(Date(), format); }

    std::string format = "g";
};

}  // namespace VornikLib
