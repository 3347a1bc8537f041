#pragma once
// A request of the URL loading system: the address, the method, header fields, an optional body,
// the cache policy and the idle timeout.
#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class URLRequest {
public:
    using HeaderFields = std::vector<std::pair<std::string, std::string>>;

    enum class CachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

    // The timeout is how long, in seconds, the transfer may go without any progress.
    explicit URLRequest(URL url, CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                        double timeoutInterval = 60);

    const URL& url() const { return url_; }
    CachePolicy cachePolicy() const { return cachePolicy_; }
    double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }

    // "GET" unless set.
    const std::string& httpMethod() const { return httpMethod_; }
    void setHTTPMethod(std::string method) { httpMethod_ = std::move(method); }

    const std::optional<Data>& httpBody() const { return httpBody_; }
    void setHTTPBody(std::optional<Data> body) { httpBody_ = std::move(body); }

    // In the order they were first set; names compare without regard to case.
    const HeaderFields& allHTTPHeaderFields() const { return headerFields_; }
    // Replaces every field; of two fields with equal names the later wins.
    void setAllHTTPHeaderFields(const HeaderFields& fields);
    // Replaces the field's value, or removes the field for none.
    void setValue(const std::optional<std::string>& value, std::string_view field);
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;

private:
    URL url_;
    CachePolicy cachePolicy_;
    double timeoutInterval_;
    std::string httpMethod_ = "GET";
    std::optional<Data> httpBody_;
    HeaderFields headerFields_;
};

// Header field names compare without regard to ASCII case.
bool headerFieldNamesEqual(std::string_view a, std::string_view b);
