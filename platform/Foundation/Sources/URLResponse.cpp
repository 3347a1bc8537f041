#include "Foundation/URLResponse.h"
#include "Foundation/URLError.h"
#include "Foundation/URLRequest.h"

std::optional<std::string> HTTPURLResponse::valueForHTTPHeaderField(std::string_view field) const
{
    for (const auto& [name, value] : headerFields_)
        if (headerFieldNamesEqual(name, field))
            return value;
    return std::nullopt;
}

URLError::URLError(Code code, std::optional<URL> failingURL)
    : code_(code),
      failingURL_(std::move(failingURL)),
      what_("The operation couldn\u2019t be completed. (" + std::string(NSURLErrorDomain) + " error " +
            std::to_string(static_cast<long>(code)) + ".)")
{
}
