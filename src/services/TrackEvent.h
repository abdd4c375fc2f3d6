#pragma once
// The one place usage events are reported through. Every report goes to the analytics
// service and to the host ("facebookTrack"); the third receiver's hooks (AF*) do nothing.
#include <map>
#include <optional>
#include <string>

#include "ads/AdType.h"
#include "engine/host/HostBridge.h"
#include "services/AnalyticsService.h"

namespace VornikLib {

class TrackEvent {
public:
    static void Track(const std::string& eventId, const std::string& paramName,
                      const std::string& content);
    static void Track(const std::string& eventId);
    // `paramName` is not used: the map carries the parameters.
    static void Track(const std::string& eventId, const std::string& paramName,
                      const EventParams& dic);

    // The host part alone.
    static void FacebookTrack(const std::string& eventId);
    static void FacebookTrack(const std::string& eventId, const EventParams& dict);
    static void FacebookTrack(const std::string& eventId, const std::string& paramName,
                              const std::string& content);
    // The host's map form of the parameters; nothing for no map.
    static eng::HostValue DicToMap(const std::optional<std::map<std::string, std::string>>& dic);

    static void TrackEnterLevel(const std::string& level);
    static void TrackEnterMoreGame();
    static void TrackClickMoreGame(const std::string& appName);
    static void TrackReceiveGift();
    static void TrackInterShow(AdType ad);
    static void TrackVideoShow(AdType ad);

    static void AFTrack(const std::string&) {}
    static void AFTrackInterShow(const std::string&, const std::string&, const std::string&) {}
    static void AFTrackCommonInterShow(const std::string&) {}
    static void AFTrackplayFirstInterShow(const std::string&) {}

    // The level-complete events: "First ClearStage<mode>" or "Again ClearStage<mode>" with
    // "StageIndex" = level and stage as three digits each, and "ClearStage" with "Total" =
    // the level as three digits and the passed total as at least three.
    static std::string ClearStageName(bool first, const std::string& modeName);
    static std::string StageIndex(int level, int stage);
    static std::string ClearTotal(int level, int64_t total);
};

}  // namespace VornikLib
