/*
 * Turns a JSON file into the checked addresses and secrets of one environment, or into an empty
 * result. load() reads the file within a size bound and hands the bytes to fromJSON(), which
 * throws Error at the first entry it cannot use. load() catches that Error, logs its text and
 * returns none, while a direct caller of fromJSON() has to catch it.
 */
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"

#include "OndrixAppTarget/Common/MainLog.h"

#include "Foundation/JSONSerialization.h"
#include "Foundation/NSError.h"
#include "Foundation/URL.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace ondrix {

namespace {

// A missing key, a value that is not a string and an empty string give the same error. The result
// refers into the parsed object, so it must be copied while that object lives. `key` is looked up,
// `name` is only quoted: "prod" is sought, "api.prod" reported.
const std::string& requiredString(const AnyDictionary& object, const std::string& key, const std::string& name)
{
    const Any* value = object.find(Any(key));
    const std::string* text = value ? value->stringValue() : nullptr;
    if (!text || text->empty())
        throw ServiceConfiguration::Error("missing \"" + name + "\"");
    return *text;
}

bool isLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

std::string checkedBaseURL(std::string text, EnvironmentName serverEnv, const std::string& name)
{
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    auto url = URL::URLWithString(text);
    if (!url || url->host().empty())
        throw ServiceConfiguration::Error("\"" + name + "\" is not an absolute address");
    if (!isPermittedServiceAddress(*url, serverEnv))
        throw ServiceConfiguration::Error("\"" + name + "\" must use https (http only for offline on loopback)");
    return text;
}

}  // namespace

bool isPermittedServiceAddress(const URL& url, EnvironmentName serverEnv)
{
    std::string scheme = url.scheme();
    bool isPlainLoopback = scheme == "http" && serverEnv == EnvironmentName::offline && isLoopbackHost(url.host());
    return scheme == "https" || isPlainLoopback;
}

ServiceConfiguration ServiceConfiguration::fromJSON(const Data& json, EnvironmentName serverEnv)
{
    Any root;
    // The parser's message is replaced by a fixed one, because the text of an Error is logged and
    // must not quote the file.
    try {
        root = JSONSerialization::JSONObjectWithData(json);
    } catch (const std::exception&) {
        throw Error("not a JSON object");
    }
    const AnyDictionary* object = root.dictionaryValue();
    if (!object)
        throw Error("not a JSON object");
    const Any* api = object->find(Any(std::string("api")));
    const AnyDictionary* addresses = api ? api->dictionaryValue() : nullptr;
    if (!addresses)
        throw Error("missing \"api\"");

    ServiceConfiguration configuration;
    configuration.serverEnv = serverEnv;
    // Only the chosen environment's address is read, so a bad "dev" entry goes unnoticed when
    // running with "prod".
    std::string envName(rawValue(serverEnv));
    configuration.apiBaseURL =
        checkedBaseURL(requiredString(*addresses, envName, "api." + envName), serverEnv, "api." + envName);
    configuration.origin = requiredString(*object, "origin", "origin");
    // The origin needs https even for "offline", where the API address itself may be plain http.
    auto origin = URL::URLWithString(configuration.origin);
    if (!origin || origin->scheme() != "https" || origin->host().empty())
        throw Error("\"origin\" must be an https origin");
    configuration.tokenSecret = requiredString(*object, "tokenSecret", "tokenSecret");
    // An absent key leaves envelopeKey empty, but a key that is present and malformed makes the
    // whole configuration unusable.
    if (const Any* key = object->find(Any(std::string("envelopeKey")))) {
        const std::string* text = key->stringValue();
        // The range leaves out space, control characters and bytes from 0x80 up, whether char is
        // signed or not. A value that is not a string makes this false, which keeps the size test
        // below from using a null pointer.
        bool isASCII = text && std::all_of(text->begin(), text->end(), [](char c) { return c > 0x20 && c < 0x7F; });
        if (!isASCII || text->size() != 32)
            throw Error("\"envelopeKey\" must be 32 ASCII characters");
        configuration.envelopeKey = *text;
    }
    return configuration;
}

std::string ServiceConfiguration::defaultPath()
{
    // A variable that is set but empty counts as unset, here and for XDG_CONFIG_HOME.
    if (const char* path = std::getenv("app.ondrix.serviceConfig"); path && *path)
        return path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/ondrix/service.json";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/ondrix/service.json";
}

std::optional<ServiceConfiguration> ServiceConfiguration::load(EnvironmentName serverEnv, const std::string& path)
{
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        mainLog()->info("No service configured; nothing is sent.");
        return std::nullopt;
    }
    auto unusable = [&path](std::string reason) {
        mainLog()->error("Unusable service configuration " + path + ": " + reason + "; nothing is sent.");
        return std::nullopt;
    };
    Data contents;
    try {
        // A pipe must not hold the start, nor a device fill the memory.
        contents = Data::contentsOfRegularFile(URL::fileURLWithPath(path), maximumFileSize);
    } catch (const NSError& error) {
        std::string reason = error.localizedDescription();
        // The log line goes on with "; nothing is sent.", so a closing full stop is taken off the
        // reason.
        if (reason.ends_with('.'))
            reason.pop_back();
        return unusable(reason);
    }
    // It holds the secret that signs the tokens: used as it is, but the user is told to make it private.
    if (struct stat status; ::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)))
        mainLog()->warn("The service configuration " + path +
                        " can be read by other users: make it private (chmod 600).");
    try {
        return fromJSON(contents, serverEnv);
    } catch (const Error& error) {
        return unusable(error.what());
    }
}

}  // namespace ondrix
