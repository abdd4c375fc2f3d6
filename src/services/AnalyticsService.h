#pragma once
// The game-analytics client: every report becomes one JSON line in the persistent-data
// folder (analytics/events.jsonl, the previous file kept as events.1.jsonl once it passes a
// few megabytes), and, when the "analyticsCollector" setting holds an address, is also sent
// there as a GET with the line in the query ("?e=<percent-encoded line>"). The application
// key is never written anywhere.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace VornikLib {

using EventValue = std::variant<std::string, int64_t, double, bool>;
using EventParams = std::map<std::string, EventValue>;

class AnalyticsService {
public:
    static AnalyticsService& instance();

    void Start(const std::string& appKey, const std::string& channel);
    bool started() const { return started_; }
    // An anonymous id kept in the preference store, made on first use.
    std::string DeviceId();
    // The account the reports are attributed to.
    void SetAccount(const std::string& accountId, const std::string& type);
    void OnEvent(const std::string& eventId, const EventParams& params);

    // The file the lines go to.
    static std::string EventFile();
    // The text form a value is sent to the host in.
    static std::string Text(const EventValue& v);

    static constexpr size_t kRotateBytes = 4 * 1024 * 1024;

private:
    void Write(const std::string& line);
    void Send(const std::string& line);
    bool started_ = false;
    std::string channel_;
    std::string account_;
    std::string accountType_;
    long sequence_ = 0;
};

}  // namespace VornikLib
