#pragma once
// Addresses and transfer limits of the service library: the configuration server, the
// download server of the cross-promotion icons, the optional analytics collector and the
// pages the player is sent to. None is built in: they come from data/Config/Services.json,
// and each can be overridden by the environment (for tests and staging):
//   TANGRAM_CONFIG_SERVER        configServer        e.g. "https://config.example.net"
//   TANGRAM_DOWNLOAD_SERVER      downloadServer      icon base, ends with "/utilpro/more/"
//   TANGRAM_ANALYTICS_COLLECTOR  analyticsCollector  address the event reports are sent to
//   TANGRAM_STORE_SITE           storeSite           the store's web site ("https://host")
//   TANGRAM_WEB_SITE             makerWebSite
//   TANGRAM_DEVELOPER_PAGE       developerPage
//   TANGRAM_HTTP_CONNECT_TIMEOUT_MS, TANGRAM_HTTP_TOTAL_TIMEOUT_MS, TANGRAM_HTTP_MAX_BODY_BYTES
// An empty address switches its feature off (logged once per use).
#include <cstddef>
#include <string>

#include "engine/io/Http.h"

namespace VornikLib {

class ServiceSettings {
public:
    // Loaded on first use from the data folder and the environment.
    static ServiceSettings& instance();

    std::string configServer;
    std::string downloadServer;
    std::string analyticsCollector;
    std::string storeSite;
    std::string makerWebSite;
    std::string developerPage;
    std::string leaderboardId = "CgkItangram-LB0001";
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    // Configuration documents and the promotion list are small; icons and GIFs may be larger.
    size_t maxBodyBytes = 256 * 1024;
    size_t maxFileBytes = 8 * 1024 * 1024;

    // Reads a settings file over the current values; keys that are missing or of the wrong
    // type keep their values. False (logged with the file and the reason) when unreadable.
    bool loadFile(const std::string& path);
    // Applies the environment overrides.
    void applyEnvironment();

    // The application's store page: storeSite + "/store/apps/details?id=" + the package name;
    // empty without a store site.
    std::string storePage() const;

    // A GET of `url` with the transfer limits; `fileSized` uses the larger body cap.
    eng::HttpRequest request(const std::string& url, bool fileSized = false) const;

    // Whether an address may be used as a server base: https, or plain http to this machine
    // only (127.0.0.1, localhost, [::1]) for tests and local servers.
    static bool IsAllowedServer(const std::string& address);
    // The base joined with a path without doubling or dropping the slash between them.
    static std::string Join(const std::string& base, const std::string& path);
};

}  // namespace VornikLib
