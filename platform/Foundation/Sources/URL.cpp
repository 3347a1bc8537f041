#include "Foundation/URL.h"

#include "Foundation/NSPathUtilities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelim(unsigned char c) {
    return std::string_view("!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

std::string percentEncodePath(std::string_view decoded) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : decoded) {
        if (isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

std::string percentDecode(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && isHex(encoded[i + 1]) && isHex(encoded[i + 2])) {
            out.push_back(static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2])));
            i += 2;
        } else {
            out.push_back(encoded[i]);
        }
    }
    return out;
}

// Characters allowed in URL text, escapes checked separately.
bool isValidURLText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (isUnreserved(c) || isSubDelim(c)) continue;
        if (std::string_view(":/?#[]@").find(static_cast<char>(c)) != std::string_view::npos) continue;
        return false;
    }
    return true;
}

std::string removeDotSegments(std::string_view path) {
    std::string input(path);
    std::string output;
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) {
            input.erase(0, 3);
        } else if (input.rfind("./", 0) == 0) {
            input.erase(0, 2);
        } else if (input.rfind("/./", 0) == 0) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.rfind("/../", 0) == 0 || input == "/..") {
            input = input.size() == 3 ? std::string("/") : input.substr(3);
            auto slash = output.rfind('/');
            output.erase(slash == std::string::npos ? 0 : slash);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            auto next = input.find('/', input[0] == '/' ? 1 : 0);
            if (next == std::string::npos) next = input.size();
            output += input.substr(0, next);
            input.erase(0, next);
        }
    }
    return output;
}

std::string currentDirectory() {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.c_str();
}

bool isExistingDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

URL URL::fileURLWithPath(std::string_view path, std::optional<bool> isDirectory) {
    std::string text;
    for (char c : path) {
        if (c == '/' && !text.empty() && text.back() == '/') continue;
        text.push_back(c);
    }
    if (text.empty()) text = "./";
    bool absolute = text.front() == '/';
    std::string cwd = absolute ? std::string() : currentDirectory();
    bool directory = isDirectory.value_or(
        text.back() == '/' ||
        isExistingDirectory(absolute ? text : NSStringPath::stringByAppendingPathComponent(cwd, text)));
    if (text == "/") directory = true;
    if (directory && text.back() != '/') text.push_back('/');
    if (!directory && text.size() > 1 && text.back() == '/') text.pop_back();
    if (absolute) return URL(Parts{"file", "", percentEncodePath(text), {}, {}}, nullptr);
    auto base = std::make_shared<const URL>(fileURLWithPath(cwd, true));
    return URL(Parts{{}, {}, percentEncodePath(text), {}, {}}, std::move(base));
}

std::optional<URL> URL::URLWithString(std::string_view text, const std::optional<URL>& base) {
    if (text.empty() || !isValidURLText(text)) return std::nullopt;
    Parts parts;
    std::string_view rest = text;
    auto colon = rest.find(':');
    auto firstDelimiter = rest.find_first_of("/?#");
    if (colon != std::string_view::npos && colon > 0 && (firstDelimiter == std::string_view::npos || colon < firstDelimiter) &&
        std::isalpha(static_cast<unsigned char>(rest[0]))) {
        bool schemeChars = true;
        for (char c : rest.substr(0, colon))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') schemeChars = false;
        if (schemeChars) {
            parts.scheme = std::string(rest.substr(0, colon));
            rest.remove_prefix(colon + 1);
        }
    }
    if (rest.rfind("//", 0) == 0) {
        rest.remove_prefix(2);
        auto end = rest.find_first_of("/?#");
        if (end == std::string_view::npos) end = rest.size();
        parts.authority = std::string(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    parts.path = std::string(rest);
    std::shared_ptr<const URL> baseURL;
    if (base && !parts.scheme) baseURL = std::make_shared<const URL>(*base);
    return URL(std::move(parts), std::move(baseURL));
}

URL::Parts URL::resolved() const {
    if (!base_ || parts_.scheme) return parts_;
    Parts b = base_->resolved();
    Parts t;
    const Parts& r = parts_;
    if (r.authority) {
        t.authority = r.authority;
        t.path = removeDotSegments(r.path);
        t.query = r.query;
    } else {
        if (r.path.empty()) {
            t.path = b.path;
            t.query = r.query ? r.query : b.query;
        } else {
            if (r.path.front() == '/') {
                t.path = removeDotSegments(r.path);
            } else {
                std::string merged;
                if (b.authority && b.path.empty()) {
                    merged = "/" + r.path;
                } else {
                    auto slash = b.path.rfind('/');
                    merged = (slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + r.path;
                }
                t.path = removeDotSegments(merged);
            }
            t.query = r.query;
        }
        t.authority = b.authority;
    }
    t.scheme = b.scheme;
    t.fragment = r.fragment;
    return t;
}

std::string URL::compose(const Parts& parts) {
    std::string out;
    if (parts.scheme) out += *parts.scheme + ":";
    if (parts.authority) out += "//" + *parts.authority;
    out += parts.path;
    if (parts.query) out += "?" + *parts.query;
    if (parts.fragment) out += "#" + *parts.fragment;
    return out;
}

bool URL::isFileURL() const {
    auto s = scheme();
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s == "file";
}

std::string URL::scheme() const { return resolved().scheme.value_or(""); }

std::string URL::host() const {
    auto authority = resolved().authority.value_or("");
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (auto port = authority.rfind(':'); port != std::string::npos && authority.find(']', port) == std::string::npos)
        authority.erase(port);
    return percentDecode(authority);
}

std::string URL::path() const {
    auto decoded = percentDecode(resolved().path);
    if (decoded.size() > 1 && decoded.back() == '/') decoded.pop_back();
    return decoded;
}

URL URL::absoluteURL() const { return URL(resolved(), nullptr); }

std::string URL::absoluteString() const { return compose(resolved()); }

std::string URL::relativeString() const { return compose(parts_); }

bool URL::hasDirectoryPath() const {
    auto p = resolved().path;
    return !p.empty() && p.back() == '/';
}

std::vector<std::string> URL::pathComponents() const { return NSStringPath::pathComponents(path()); }

std::string URL::lastPathComponent() const { return NSStringPath::lastPathComponent(path()); }

std::string URL::pathExtension() const { return NSStringPath::pathExtension(path()); }

URL URL::appendingPathComponent(std::string_view component, bool isDirectory) const {
    Parts parts = parts_;
    if (!parts.path.empty() && parts.path.back() != '/') parts.path.push_back('/');
    std::string_view name = component;
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    parts.path += percentEncodePath(name);
    if (isDirectory && (parts.path.empty() || parts.path.back() != '/')) parts.path.push_back('/');
    return URL(std::move(parts), base_);
}

URL URL::deletingLastPathComponent() const {
    Parts parts = parts_;
    std::string p = parts.path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.rfind('/');
    parts.path = slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
    return URL(std::move(parts), base_);
}

URL URL::standardized() const {
    Parts parts = resolved();
    parts.path = removeDotSegments(parts.path);
    return URL(std::move(parts), nullptr);
}

bool operator==(const URL& a, const URL& b) {
    if (a.relativeString() != b.relativeString()) return false;
    if (!a.base_ || !b.base_) return !a.base_ && !b.base_;
    return *a.base_ == *b.base_;
}

std::string withoutUserInfo(std::string_view address) {
    // The authority follows "scheme://" or a leading "//".
    auto colon = address.find_first_of(":/?#");
    std::size_t start = colon != std::string_view::npos && address[colon] == ':' ? colon + 1 : 0;
    if (address.substr(start, 2) != "//") return std::string(address);
    start += 2;
    auto end = address.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = address.size();
    auto at = address.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos) return std::string(address);
    return std::string(address.substr(0, start)) + std::string(address.substr(start + at + 1));
}
