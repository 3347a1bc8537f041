#include "Foundation/URLRequest.h"

#include <algorithm>
#include <cctype>

bool headerFieldNamesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

URLRequest::URLRequest(URL url, CachePolicy cachePolicy, double timeoutInterval)
    : url_(std::move(url)), cachePolicy_(cachePolicy), timeoutInterval_(timeoutInterval)
{
}

void URLRequest::setAllHTTPHeaderFields(const HeaderFields& fields)
{
    headerFields_.clear();
    for (const auto& [name, value] : fields)
        setValue(value, name);
}

void URLRequest::setValue(const std::optional<std::string>& value, std::string_view field)
{
    auto existing = std::find_if(headerFields_.begin(), headerFields_.end(),
                                 [&](const auto& entry) { return headerFieldNamesEqual(entry.first, field); });
    if (!value) {
        if (existing != headerFields_.end())
            headerFields_.erase(existing);
        return;
    }
    if (existing != headerFields_.end())
        existing->second = *value;
    else
        headerFields_.emplace_back(std::string(field), *value);
}

std::optional<std::string> URLRequest::valueForHTTPHeaderField(std::string_view field) const
{
    for (const auto& [name, value] : headerFields_)
        if (headerFieldNamesEqual(name, field))
            return value;
    return std::nullopt;
}
