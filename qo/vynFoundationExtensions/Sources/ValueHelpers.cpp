#include "vynFoundationExtensions/ValueHelpers.h"

#include <charconv>

namespace qo {

std::optional<OperatingSystemVersion> OperatingSystemVersion::fromString(std::string_view text) {
    std::vector<NSInteger> numbers;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('.', start);
        auto piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
        NSInteger value = 0;
        const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && result.ec == std::errc() && result.ptr == piece.data() + piece.size()) numbers.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    switch (numbers.size()) {
    case 1: return OperatingSystemVersion(numbers[0]);
    case 2: return OperatingSystemVersion(numbers[0], numbers[1]);
    case 3: return OperatingSystemVersion(numbers[0], numbers[1], numbers[2]);
    default: return std::nullopt;
    }
}

std::string OperatingSystemVersion::string(std::string_view separator) const {
    std::string text = std::to_string(majorVersion);
    text.append(separator).append(std::to_string(minorVersion));
    text.append(separator).append(std::to_string(patchVersion));
    return text;
}

bool isWebURL(const URL& url) {
    const auto scheme = url.scheme();
    return scheme == "http" || scheme == "https";
}

std::string queryString(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text.append(i ? "&" : "").append(parts[i]);
    return text;
}

}  // namespace qo
