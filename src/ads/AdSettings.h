#pragma once
// Settings of the advertising side that the remote configuration and the package provide:
// whether the host shows a splash advert, and the application's version and build number.
// The pacing, refill and limit values themselves come from Configuration.
#include <cstdint>
#include <string>

namespace VornikLib {

class AdSettings {
public:
    static AdSettings& instance();

    bool SplashFetch = false;  // whether the host shows a splash advert
    // The application's version as players see it, and the package build number.
    std::string appVersion = "1.0.0";
    int32_t buildNumber = 1;
};

}  // namespace VornikLib
