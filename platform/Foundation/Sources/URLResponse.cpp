#include "Foundation/URLResponse.h"
#include "Foundation/URLError.h"
#include "Foundation/URLRequest.h"
#include "Foundation/URLSession.h"

std::optional<std::string> HTTPURLResponse::valueForHTTPHeaderField(std::string_view field) const
{
    for (const auto& [name, value] : headerFields_)
        if (headerFieldNamesEqual(name, field))
            return value;
    return std::nullopt;
}

namespace {

// What the platform says of each code.
std::string describing(URLError::Code code)
{
    using Code = URLError::Code;
    switch (code) {
    case Code::unknown: return "An unknown error occurred.";
    case Code::cancelled: return "cancelled";
    case Code::badURL: return "unsupported URL";
    case Code::timedOut: return "The request timed out.";
    case Code::unsupportedURL: return "unsupported URL";
    case Code::cannotFindHost: return "A server with the specified hostname could not be found.";
    case Code::cannotConnectToHost: return "Could not connect to the server.";
    case Code::networkConnectionLost: return "The network connection was lost.";
    case Code::badServerResponse: return "The server\u2019s answer could not be read.";
    case Code::dataLengthExceedsMaximum:
        return "The server\u2019s answer is too large (more than " +
               std::to_string(URLSession::maximumAnswerSize / (1024 * 1024)) + " MiB).";
    case Code::secureConnectionFailed: return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case Code::serverCertificateUntrusted: return "The certificate for this server is invalid.";
    }
    return "The operation couldn\u2019t be completed. (" + std::string(NSURLErrorDomain) + " error " +
           std::to_string(static_cast<long>(code)) + ".)";
}

}  // namespace

URLError::URLError(Code code, std::optional<URL> failingURL)
    : code_(code), failingURL_(std::move(failingURL)), what_(describing(code))
{
}
