/*
 * Turns each reported event into one numbered JSON line, appends it to a local file and then
 * offers the same text to an optional collector. OnEvent builds the line once and passes it to
 * Write before Send, so the local append is attempted first and does not depend on the network.
 * Channel and account are remembered by Start and SetAccount and stamped only on lines built
 * afterwards, so set them before the events they should label. OnEvent does not look at started_:
 * an event reported before Start is still recorded, with an empty channel.
 */
#include "services/AnalyticsService.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Folders.h"
#include "engine/io/HttpService.h"
#include "engine/io/PrefStore.h"

namespace VornikLib {

namespace {

const char* kDeviceIdKey = "AnalyticsDeviceId";

std::string percentEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum is undefined for negative values and a negative byte would index
    // hex out of range. A space (0x20) becomes "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Local time without an offset; empty while no engine exists, so an early event still gets its
// line.
std::string localTimestamp() {
    if (!eng::Engine::exists()) return "";
    eng::LocalDateTime t = eng::Engine::get().localClock().now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

// Keeps the JSON type of the value: the integer 42 is written as 42, not as "42".
nlohmann::json jsonOf(const EventValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

AnalyticsService& AnalyticsService::instance() {
    return eng::ProcessInstance<AnalyticsService>::get();
}

void AnalyticsService::Start(const std::string& appKey, const std::string& channel) {
    if (appKey.empty()) eng::Log::warning("--analytics started without an application key");
    started_ = true;
    channel_ = channel;
}

std::string AnalyticsService::DeviceId() {
    eng::PrefStore& prefs = eng::PrefStore::instance();
    std::string id = prefs.getString(kDeviceIdKey);
    // An empty stored value counts as no id, so a new one of 32 hex digits is made and stored for
    // later calls.
    if (!id.empty()) return id;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += hex[eng::Random::range(0, 16)];
    prefs.setString(kDeviceIdKey, id);
    return id;
}

void AnalyticsService::SetAccount(const std::string& accountId, const std::string& type) {
    account_ = accountId;
    accountType_ = type;
}

std::string AnalyticsService::EventFile() {
    return eng::Folders::persistentDataPath() + "/analytics/events.jsonl";
}

std::string AnalyticsService::Text(const EventValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    // The JSON writer gives the shortest text that reads back to the same double: 0.5 gives "0.5"
    // and 3.0 gives "3.0".
    nlohmann::json j = std::get<double>(v);
    return j.dump();
}

void AnalyticsService::OnEvent(const std::string& eventId, const EventParams& params) {
    // The count lives in memory, so seq starts at 1 again in each process. Params starts as an
    // object so that an event without any shows {} and not null.
    nlohmann::json line = {{"seq", ++sequence_},  {"time", localTimestamp()},
                           {"event", eventId},    {"channel", channel_},
                           {"account", account_}, {"params", nlohmann::json::object()}};
    for (const auto& [k, v] : params) line["params"][k] = jsonOf(v);
    // Replacement characters for invalid UTF-8 keep one bad value from losing the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Write(text);
    Send(text);
}

void AnalyticsService::Write(const std::string& line) {
    namespace fs = std::filesystem;
    fs::path file = EventFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The size is tested before the append, so the file may pass the limit by one line. A failed
    // file_size returns a huge number, which is why ec is checked after it.
    if (fs::exists(file, ec) && fs::file_size(file, ec) >= kRotateBytes && !ec) {
        fs::path old = file.parent_path() / "events.1.jsonl";
        // Replaces the previous events.1.jsonl, so one older file is kept. If the rename fails,
        // lines go on being appended to the large file.
        fs::rename(file, old, ec);
        if (ec) eng::Log::warning("Could not rotate " + file.string() + ": " + ec.message());
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        eng::Log::error("Could not write " + file.string() + ": cannot open for appending");
        return;
    }
    out << line << '\n';
    if (!out) eng::Log::error("Could not write " + file.string() + ": write failed");
}

void AnalyticsService::Send(const std::string& line) {
    const ServiceSettings& settings = ServiceSettings::instance();
    const std::string& collector = settings.analyticsCollector;
    if (collector.empty()) return;
    if (!ServiceSettings::IsAllowedServer(collector)) {
        eng::Log::warning("--analytics collector refused (https only): " + collector);
        return;
    }
    // A collector address that already has a query, such as one ending in "?k=1", is continued
    // with "&e=".
    std::string url = collector + (collector.find('?') == std::string::npos ? "?" : "&") +
                      "e=" + percentEncode(line);
    // A failed delivery is only logged and not repeated from here. The callback captures nothing,
    // so it does not rely on this object.
    eng::HttpService::client().get(settings.request(url), [](const eng::HttpResponse& r) {
        if (!r.ok) eng::Log::warning("--analytics report not delivered: " + r.error);
    });
}

}  // namespace VornikLib
