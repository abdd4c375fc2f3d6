/*
 * Holds the service addresses and transfer limits and fills them in layers: the built-in member
 * values, then the JSON file, then the environment, each writing only where it supplies a value.
 * The first call of instance() runs the layers, and later calls return the same object. Callers
 * then take requests with these limits from request() and build addresses with Join().
 */
#include "config/ServiceSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "config/Configuration.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/HttpAddress.h"
#include "engine/io/Resources.h"

namespace VornikLib {

namespace {

// A missing key or another type leaves the value of the layer below; an empty string is taken and
// clears it.
void readString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

// Takes integers above zero only: 5000 is used, while 0, -1, 1.5 and "5000" in quotes leave the
// value as it was.
template <class T>
void readPositive(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer() && it->get<long long>() > 0)
        out = static_cast<T>(it->get<long long>());
}

// A variable that is set but empty still counts and clears the address from the file.
void envString(const char* name, std::string& out) {
    if (const char* v = std::getenv(name)) out = v;
}

template <class T>
void envPositive(const char* name, T& out) {
    const char* v = std::getenv(name);
    // Unlike in envString, an empty variable is treated as unset, without a warning.
    if (!v || !*v) return;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    // For "5000ms" strtoll stops at the 'm', so the text is refused with a warning, as are 0 and
    // -5.
    if (*end == '\0' && n > 0)
        out = static_cast<T>(n);
    else
        eng::Log::warning("Ignored " + std::string(name) + "=\"" + v + "\": not a positive number");
}

}  // namespace

ServiceSettings& ServiceSettings::instance() {
    if (!eng::ProcessInstance<ServiceSettings>::exists()) {
        ServiceSettings& s = eng::ProcessInstance<ServiceSettings>::get();
        std::string path = eng::Folders::dataPath() + "/Config/Services.json";
        if (std::getenv("TANGRAM_SERVICES_FILE")) path = std::getenv("TANGRAM_SERVICES_FILE");
        // The file must be read before the environment, or it would write over the overrides. The
        // result is not needed: a file that cannot be read leaves the defaults.
        s.loadFile(path);
        s.applyEnvironment();
        return s;
    }
    return eng::ProcessInstance<ServiceSettings>::get();
}

bool ServiceSettings::loadFile(const std::string& path) {
    std::string error;
    auto text = eng::readFile(path, &error);
    if (!text) {
        eng::Log::warning("Service settings " + path +
                          " not read: " + (error.empty() ? "no such file" : error));
        return false;
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value and is tested
    // below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::error("Service settings " + path + " not read: not a JSON object");
        return false;
    }
    readString(j, "configServer", configServer);
    readString(j, "downloadServer", downloadServer);
    readString(j, "analyticsCollector", analyticsCollector);
    readString(j, "storeSite", storeSite);
    readString(j, "makerWebSite", makerWebSite);
    readString(j, "developerPage", developerPage);
    readString(j, "leaderboardId", leaderboardId);
    readPositive(j, "connectTimeoutMs", connectTimeoutMs);
    readPositive(j, "totalTimeoutMs", totalTimeoutMs);
    readPositive(j, "maxBodyBytes", maxBodyBytes);
    readPositive(j, "maxFileBytes", maxFileBytes);
    return true;
}

void ServiceSettings::applyEnvironment() {
    envString("TANGRAM_CONFIG_SERVER", configServer);
    envString("TANGRAM_DOWNLOAD_SERVER", downloadServer);
    envString("TANGRAM_ANALYTICS_COLLECTOR", analyticsCollector);
    envString("TANGRAM_STORE_SITE", storeSite);
    envString("TANGRAM_WEB_SITE", makerWebSite);
    envString("TANGRAM_DEVELOPER_PAGE", developerPage);
    envPositive("TANGRAM_HTTP_CONNECT_TIMEOUT_MS", connectTimeoutMs);
    envPositive("TANGRAM_HTTP_TOTAL_TIMEOUT_MS", totalTimeoutMs);
    envPositive("TANGRAM_HTTP_MAX_BODY_BYTES", maxBodyBytes);
}

std::string ServiceSettings::storePage() const {
    if (storeSite.empty()) return "";
    return Join(storeSite, "/store/apps/details?id=" + Configuration::BUNDLE_ID);
}

eng::HttpRequest ServiceSettings::request(const std::string& url, bool fileSized) const {
    eng::HttpRequest r;
    r.url = url;
    r.connectTimeoutMs = connectTimeoutMs;
    r.totalTimeoutMs = totalTimeoutMs;
    // With the built-in limits this is 8 MiB for files and 256 KiB for everything else.
    r.maxBodyBytes = fileSized ? maxFileBytes : maxBodyBytes;
    return r;
}

bool ServiceSettings::IsAllowedServer(const std::string& address) {
    return eng::http_address::allowed(address);
}

std::string ServiceSettings::Join(const std::string& base, const std::string& path) {
    // An empty side returns the other unchanged; back() and front() below need text that is not
    // empty.
    if (base.empty()) return path;
    if (path.empty()) return base;
    bool baseSlash = base.back() == '/';
    bool pathSlash = path.front() == '/';
    // "host/" with "/x" loses one slash and "host" with "x" gains one; both give "host/x".
    if (baseSlash && pathSlash) return base + path.substr(1);
    if (!baseSlash && !pathSlash) return base + "/" + path;
    return base + path;
}

}  // namespace VornikLib
