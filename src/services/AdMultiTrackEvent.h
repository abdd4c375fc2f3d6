#pragma once
// Show reports of the competitor network go through its tiers. No tier of that bridge is ever
// ready in this application, so nothing is reported.
namespace VornikLib {

class AdMultiTrackEvent {
public:
    static void TrackInterShow() {}
    static void TrackVideoShow() {}
};

}  // namespace VornikLib
