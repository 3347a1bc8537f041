#pragma once
// An error of the URL loading system, in the platform's URL error domain.
#include "Foundation/URL.h"

#include <exception>
#include <optional>
#include <string>

inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";

class URLError : public std::exception {
public:
    enum class Code : long {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        badServerResponse = -1011,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateUntrusted = -1202,
    };

    explicit URLError(Code code, std::optional<URL> failingURL = std::nullopt);

    Code code() const { return code_; }
    long errorCode() const { return static_cast<long>(code_); }
    const std::optional<URL>& failingURL() const { return failingURL_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    Code code_;
    std::optional<URL> failingURL_;
    std::string what_;
};
