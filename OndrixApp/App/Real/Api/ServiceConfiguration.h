#pragma once
// The deployment values of the maker's service for one environment: the API's base address, the
// web-site origin sent with each request, the secret that signs the bearer tokens and the key that
// enciphers analytics envelopes (optional: without it no event is sent). They come from
// a configuration file, never from the code, and are never logged. Production and development
// addresses must use https; plain http is accepted only for "offline" on the loopback interface.
//
// The file is JSON:
//   {"api": {"offline": "http://127.0.0.1:8080", "prod": "https://…", "dev": "https://…"},
//    "origin": "https://…", "tokenSecret": "…", "envelopeKey": "<32 ASCII characters>"}
#include "OndrixApp/EnvironmentName.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace ondrix {

// Whether the service may be reached at the address: https, or http for "offline" on loopback.
bool isPermittedServiceAddress(const URL& url, EnvironmentName serverEnv);

struct ServiceConfiguration {
    // Says which entry is missing or unusable, never its value.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    EnvironmentName serverEnv = EnvironmentName::prod;
    // Without a trailing "/".
    std::string apiBaseURL;
    std::string origin;
    std::string tokenSecret;
    // Empty when none is configured.
    std::string envelopeKey;
    // Seconds a request may go without progress.
    double requestTimeout = 60;

    // The environment's values from the file's JSON; throws Error for missing or unusable ones.
    static ServiceConfiguration fromJSON(const Data& json, EnvironmentName serverEnv);

    // The file named by the environment variable "app.ondrix.serviceConfig", else
    // "$XDG_CONFIG_HOME/ondrix/service.json" (or "~/.config/ondrix/service.json").
    static std::string defaultPath();
    // The file is read only as a regular file of at most this many bytes; anything else is unusable.
    static constexpr std::size_t maximumFileSize = 1024 * 1024;

    // None when the file does not exist (no service configured) or cannot be used; the latter is
    // logged with the reason.
    static std::optional<ServiceConfiguration> load(EnvironmentName serverEnv, const std::string& path = defaultPath());
};

}  // namespace ondrix
