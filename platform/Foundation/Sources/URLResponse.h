#pragma once
// The metadata of a URL load's answer; HTTPURLResponse adds the status and the header fields.
#include "Foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class URLResponse {
public:
    explicit URLResponse(std::optional<URL> url) : url_(std::move(url)) {}
    virtual ~URLResponse() = default;

    const std::optional<URL>& url() const { return url_; }

private:
    std::optional<URL> url_;
};

class HTTPURLResponse : public URLResponse {
public:
    using HeaderFields = std::vector<std::pair<std::string, std::string>>;

    HTTPURLResponse(std::optional<URL> url, int statusCode, HeaderFields headerFields)
        : URLResponse(std::move(url)), statusCode_(statusCode), headerFields_(std::move(headerFields))
    {
    }

    int statusCode() const { return statusCode_; }
    // In the order received.
    const HeaderFields& allHeaderFields() const { return headerFields_; }
    // Names compare without regard to case.
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;

private:
    int statusCode_;
    HeaderFields headerFields_;
};
