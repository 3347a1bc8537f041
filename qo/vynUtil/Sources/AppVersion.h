#pragma once
// The running application's version, from the main bundle's information file.

#include <cstdint>
#include <string>
#include <string_view>

namespace qo {

class AppVersion {
public:
    class Style {
    public:
        // The short version, the separator, then the build.
        static Style full(std::string separator) { return Style(true, std::move(separator)); }
        static Style short_() { return Style(false, {}); }

        bool isFull() const { return isFull_; }
        const std::string& separator() const { return separator_; }

    private:
        Style(bool isFull, std::string separator) : isFull_(isFull), separator_(std::move(separator)) {}
        bool isFull_;
        std::string separator_;
    };

    // Read from the main bundle at every call.
    static std::string version(const Style& style);

    // Each read once, on first use, and kept.
    static const std::string& build();
    static std::int64_t buildNumber();
    static const std::string& short_();
    static const std::string& full();

    // A whole text of an optional sign and decimal digits within 64 bits; 0 otherwise.
    static std::int64_t buildNumber(std::string_view build);
};

} // namespace qo
