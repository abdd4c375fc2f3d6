/*
 * Turns game events into reports for two receivers, the analytics service and the host. The named
 * helpers choose event ids and parameters and call a Track overload, which sends to analytics
 * first and then to the matching FacebookTrack. Competitor ads leave this path and are reported by
 * AdMultiTrackEvent instead. The last three functions only build strings and send nothing.
 */
#include "services/TrackEvent.h"

#include <cstdio>

#include "config/Configuration.h"
#include "engine/core/Log.h"
#include "services/AdMultiTrackEvent.h"

namespace VornikLib {

namespace {

// The host takes text only, so each value is converted the way AnalyticsService::Text writes it.
std::map<std::string, std::string> asText(const EventParams& params) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : params) out[k] = AnalyticsService::Text(v);
    return out;
}

// The width is a minimum: with 3, 7 becomes "007" while 1234 stays "1234". A sign counts toward
// the width, so -5 becomes "-05". The buffer holds any 64-bit value at the widths used here.
std::string padded(int64_t v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    return buf;
}

std::string adName(AdType ad) { return AdTypeName(ad) + Configuration::APP_VERSION + "_3"; }

}  // namespace

void TrackEvent::Track(const std::string& eventId, const std::string& paramName,
                       const std::string& content) {
    eng::Log::info("--track " + eventId + " " + paramName + " " + content);
    AnalyticsService::instance().OnEvent(eventId, {{paramName, content}});
    FacebookTrack(eventId, paramName, content);
}

void TrackEvent::Track(const std::string& eventId) {
    // An event without parameters still carries one for analytics, its own id with the text "1";
    // the host receives the id alone.
    AnalyticsService::instance().OnEvent(eventId, {{eventId, std::string("1")}});
    FacebookTrack(eventId);
}

void TrackEvent::Track(const std::string& eventId, const std::string& /*paramName*/,
                       const EventParams& dic) {
    AnalyticsService::instance().OnEvent(eventId, dic);
    FacebookTrack(eventId, dic);
}

void TrackEvent::FacebookTrack(const std::string& eventId) {
    eng::HostBridge::current().call("facebookTrack", {eventId});
}

void TrackEvent::FacebookTrack(const std::string& eventId, const EventParams& dict) {
    // Analytics keeps the typed values, and only the host's copy is turned into text.
    eng::HostBridge::current().call("facebookTrack", {eventId, DicToMap(asText(dict))});
}

void TrackEvent::FacebookTrack(const std::string& eventId, const std::string& paramName,
                               const std::string& content) {
    eng::HostBridge::current().call(
        "facebookTrack", {eventId, std::map<std::string, std::string>{{paramName, content}}});
}

eng::HostValue TrackEvent::DicToMap(const std::optional<std::map<std::string, std::string>>& dic) {
    // No map gives an empty host value, whereas a map without entries is passed on as a map.
    if (!dic) return {};
    return *dic;
}

void TrackEvent::TrackEnterLevel(const std::string& level) { Track("enter_level", "level", level); }

void TrackEvent::TrackEnterMoreGame() { Track("enter_moregame"); }

void TrackEvent::TrackClickMoreGame(const std::string& appName) {
    Track("click_moregame", "app_name", appName);
}

void TrackEvent::TrackReceiveGift() { Track("receive_gift"); }

void TrackEvent::TrackInterShow(AdType ad) {
    // The competitor type is handed over whole, so no "show_inter" event is sent from here for it.
    if (ad == AD_COMPETITOR) {
        AdMultiTrackEvent::TrackInterShow();
        return;
    }
    Track("show_inter", "ad_name", adName(ad));
}

void TrackEvent::TrackVideoShow(AdType ad) {
    if (ad == AD_COMPETITOR) {
        AdMultiTrackEvent::TrackVideoShow();
        return;
    }
    Track("show_video", "ad_name", adName(ad));
}

std::string TrackEvent::ClearStageName(bool first, const std::string& modeName) {
    // The mode follows without a space: true with "Hard" gives "First ClearStageHard".
    return std::string(first ? "First" : "Again") + " ClearStage" + modeName;
}

std::string TrackEvent::StageIndex(int level, int stage) {
    // Level 12 and stage 5 give "012005". The halves can be split by position only while both
    // numbers stay within three digits.
    return padded(level, 3) + padded(stage, 3);
}

std::string TrackEvent::ClearTotal(int level, int64_t total) {
    // The total comes last and may grow: level 3 with total 1250 gives "0031250".
    return padded(level, 3) + padded(total, 3);
}

}  // namespace VornikLib
