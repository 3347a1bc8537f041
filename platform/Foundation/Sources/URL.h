#pragma once
// A URL: scheme, authority, percent-encoded path, query and fragment, optionally relative to a base URL.
// File URLs are made from paths; other URLs from their text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class URL {
public:
    // A relative path is taken relative to the current folder, which becomes the base URL.
    // Without isDirectory, an existing folder, or a path ending in "/", counts as a directory.
    static URL fileURLWithPath(std::string_view path, std::optional<bool> isDirectory = std::nullopt);
    // None for text that is not a URL reference (spaces, bad escapes and the like).
    static std::optional<URL> URLWithString(std::string_view text, const std::optional<URL>& base = std::nullopt);

    bool isFileURL() const;
    std::string scheme() const;
    std::string host() const;
    // The decoded path of the absolute URL, without a trailing "/" unless it is the root.
    std::string path() const;
    const URL* baseURL() const { return base_.get(); }
    URL absoluteURL() const;
    std::string absoluteString() const;
    std::string relativeString() const;
    bool hasDirectoryPath() const;

    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    std::string pathExtension() const;
    URL appendingPathComponent(std::string_view component, bool isDirectory = false) const;
    URL deletingLastPathComponent() const;
    // The absolute URL with "." and ".." segments removed from its path.
    URL standardized() const;

    friend bool operator==(const URL& a, const URL& b);

private:
    struct Parts {
        std::optional<std::string> scheme;
        std::optional<std::string> authority;
        std::string path;  // percent-encoded
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };

    URL(Parts parts, std::shared_ptr<const URL> base) : parts_(std::move(parts)), base_(std::move(base)) {}
    Parts resolved() const;
    static std::string compose(const Parts& parts);

    Parts parts_;
    std::shared_ptr<const URL> base_;
};

// The address text without the user information of its authority ("https://ann:secret@host/a" gives
// "https://host/a"): the form in which an address may be logged. Other text comes back unchanged.
std::string withoutUserInfo(std::string_view address);
