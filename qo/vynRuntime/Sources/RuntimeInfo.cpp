/*
 * Answers questions about the process from environment variables, the main bundle, the file system
 * and the host. Switches go from flag through boolean and optionalBool to readEnvironmentValue,
 * which trims the text before it is compared. Named accessors such as isTracingEnabled keep their
 * first answer in a function-local static, so the environment has to be set before their first
 * call. The general readers look at the environment each time. The unit-testing mark is the one
 * value that can be set from code.
 */
#include "vynRuntime/RuntimeInfo.h"

#include "Foundation/Bundle.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sys/utsname.h>
#include <unistd.h>

namespace qo {

namespace {

// The order must match the cases of Flag, because rawValue uses the case's number as the index.
// Add a new case in both places and raise the array size.
constexpr std::array<std::string_view, 8> kFlagNames = {
    "isLoggingEnabled", "isTracingEnabled",  "isBenchmarkingEnabled", "isNetworkTracingEnabled",
    "isInMemoryStore",  "shouldAssertOnAmbiguousLayout", "isPlaygroundTesting", "isAssertionsEnabled"};
constexpr std::string_view kPrefix = "app.runtime.";

// Unicode white space and newlines: U+0009–U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool isWhitespaceOrNewline(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Decodes the code point starting at text[i]; invalid bytes give U+FFFD and a length of 1.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte gives the length of the sequence. Zero marks a byte of the form 10xxxxxx,
    // which cannot start a character.
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
        // A stray or cut-off sequence counts as one byte, so callers always move forward and never
        // read past the end.
        length = 1;
        return 0xFFFD;
    }
    if (length == 1)
        return lead;
    // The mask drops the length bits of the lead byte, then each further byte adds six bits. E2 80
    // A8 gives 2, then 0x80, then 0x2028, the line separator.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return c;
}

std::string trimmed(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t length;
        if (!isWhitespaceOrNewline(decodeAt(text, start, length)))
            break;
        start += length;
    }
    // UTF-8 is decoded forwards, so the end is found by remembering where the last non-blank
    // character stopped. For " yes " start is 1 and end becomes 4, giving "yes". Text of blanks
    // only leaves end at start and gives an empty string.
    std::size_t end = start;
    for (std::size_t i = start; i < text.size();) {
        std::size_t length;
        bool blank = isWhitespaceOrNewline(decodeAt(text, i, length));
        i += length;
        if (!blank)
            end = i;
    }
    return std::string(text.substr(start, end - start));
}

// Only ASCII letters can lower-case into "yes" or "true".
bool isTrueText(std::string text)
{
    // The text is a copy, so it can be lower-cased in place. "YES" and "True" match; "1" and "on"
    // do not.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text == "yes" || text == "true";
}

// The name is copied because getenv needs a terminated string, and the value is copied because a
// later change to the environment may overwrite it. A variable that is set but empty gives an
// empty string, not an absent value.
std::optional<std::string> rawEnvironmentValue(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}


std::atomic<bool> gIsUnitTesting{false};

} // namespace

std::string RuntimeInfo::rawValue(Flag flag)
{
    return std::string(kPrefix) + std::string(kFlagNames[static_cast<std::size_t>(flag)]);
}

// There is a single argument, so its value is not looked at; a second case would need a choice
// here.
std::string RuntimeInfo::rawValue(Arg)
{
    return std::string(kPrefix) + "traceLogsDirPath";
}

// Compares the full name including the prefix, so "app.runtime.isTracingEnabled" matches and
// "isTracingEnabled" alone does not.
std::optional<RuntimeInfo::Flag> RuntimeInfo::flagFromRawValue(std::string_view text)
{
    for (std::size_t i = 0; i < kFlagNames.size(); ++i) {
        auto flag = static_cast<Flag>(i);
        if (rawValue(flag) == text)
            return flag;
    }
    return std::nullopt;
}

std::optional<RuntimeInfo::Arg> RuntimeInfo::argFromRawValue(std::string_view text)
{
    if (rawValue(Arg::traceLogsDirPath) == text)
        return Arg::traceLogsDirPath;
    return std::nullopt;
}

std::optional<std::string> RuntimeInfo::readEnvironmentValue(std::string_view name)
{
    auto value = rawEnvironmentValue(name);
    if (!value)
        return std::nullopt;
    return trimmed(*value);
}

std::optional<std::string> RuntimeInfo::environmentValue(std::string_view name)
{
    return readEnvironmentValue(name);
}

bool RuntimeInfo::flag(Flag flag, bool defaultValue)
{
    return boolean(rawValue(flag), defaultValue);
}

bool RuntimeInfo::boolean(std::string_view name, bool defaultValue)
{
    // The default stands in only for an unset variable. A set one decides by its text, so "no",
    // "1" or an empty value gives false even when the default is true.
    return optionalBool(name).value_or(defaultValue);
}

std::optional<bool> RuntimeInfo::optionalBool(std::string_view name)
{
    auto value = readEnvironmentValue(name);
    if (!value)
        return std::nullopt;
    return isTrueText(*value);
}

// The one cached switch that is on by default; setting the variable to anything but "yes" or
// "true" turns it off.
bool RuntimeInfo::isLoggingEnabled()
{
    static const bool value = flag(Flag::isLoggingEnabled, true);
    return value;
}

bool RuntimeInfo::isTracingEnabled()
{
    static const bool value = flag(Flag::isTracingEnabled, false);
    return value;
}

bool RuntimeInfo::isNetworkTracingEnabled()
{
    static const bool value = flag(Flag::isNetworkTracingEnabled, false);
    return value;
}

bool RuntimeInfo::isInMemoryStore()
{
    static const bool value = flag(Flag::isInMemoryStore, false);
    return value;
}

bool RuntimeInfo::shouldAssertOnAmbiguousLayout()
{
    static const bool value = flag(Flag::shouldAssertOnAmbiguousLayout, false);
    return value;
}

bool RuntimeInfo::isPlaygroundTesting()
{
    static const bool value = flag(Flag::isPlaygroundTesting, false);
    return value;
}

bool RuntimeInfo::isAssertionsEnabled()
{
    static const bool value = flag(Flag::isAssertionsEnabled, false);
    return value;
}

const std::optional<std::string>& RuntimeInfo::traceLogsDirPath()
{
    // Taken without trimming, unlike the switches, so blanks at either end stay part of the path.
    static const std::optional<std::string> value = rawEnvironmentValue(rawValue(Arg::traceLogsDirPath));
    return value;
}

bool RuntimeInfo::isUnitTesting()
{
    // Atomic, so test code can set it while other threads read it.
    return gIsUnitTesting.load();
}

void RuntimeInfo::setUnitTesting(bool value)
{
    gIsUnitTesting.store(value);
}

bool RuntimeInfo::isRunningForPreviews()
{
    return rawEnvironmentValue("XCODE_RUNNING_FOR_PREVIEWS").has_value();
}

bool RuntimeInfo::isXcodeHosted()
{
    static const bool value = [] {
        auto identifier = Bundle::mainBundle()->bundleIdentifier();
        // A process without a bundle identifier counts as not hosted.
        return identifier && identifier->starts_with("com.apple.dt");
    }();
    return value;
}

bool RuntimeInfo::isSourceCodeAvailable()
{
    static const bool value = [] {
        std::error_code error;
        // The error_code overload reports a failed lookup through its result instead of throwing,
        // so a missing file simply gives false.
        auto status = std::filesystem::status(__FILE__, error);
        return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
    }();
    return value;
}

const std::string& RuntimeInfo::hostName()
{
    static const std::string value = [] {
        char buffer[256] = {};
        // One byte is held back from gethostname, and the buffer starts zeroed, so a name cut at
        // 255 bytes is still terminated.
        if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0')
            return std::string("localhost");
        return std::string(buffer);
    }();
    return value;
}

std::optional<std::string> RuntimeInfo::machine()
{
    utsname name{};
    if (uname(&name) != 0)
        return std::nullopt;
    std::string_view text(name.machine);
    // The check covers the whole text before trimming, so one non-ASCII byte anywhere gives
    // nothing.
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return std::nullopt;
    }
    auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    // Removes control characters from both ends only; any inside stay. If nothing is left, the
    // result is an empty string rather than an absent one.
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace qo
