#pragma once
// An error as the platform passes it around: a domain, a code and user information. It can be thrown.

#include <any>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>

using NSErrorDomain = std::string;

inline constexpr std::string_view NSCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr std::string_view NSPOSIXErrorDomain = "NSPOSIXErrorDomain";

inline constexpr std::string_view NSLocalizedDescriptionKey = "NSLocalizedDescription";
inline constexpr std::string_view NSUnderlyingErrorKey = "NSUnderlyingError";

class NSError : public std::exception {
public:
    using UserInfo = std::map<std::string, std::any, std::less<>>;

    NSError(std::string_view domain, std::int64_t code, UserInfo userInfo = {});

    // The platform's bridging of a thrown error: an NSError stays as it is; any other exception becomes an
    // error of its class's domain whose localized description is its what().
    static NSError from(const std::exception& error);

    const NSErrorDomain& domain() const { return mDomain; }
    std::int64_t code() const { return mCode; }
    const UserInfo& userInfo() const { return mUserInfo; }

    // The text under NSLocalizedDescriptionKey, or a generic sentence naming the domain and the code.
    const std::string& localizedDescription() const { return mDescription; }
    const char* what() const noexcept override { return mDescription.c_str(); }

    // A user-information entry of type T, or none when it is missing or of another type.
    template <class T>
    std::optional<T> userInfoValue(std::string_view key) const {
        auto found = mUserInfo.find(key);
        if (found == mUserInfo.end()) return std::nullopt;
        if (auto value = std::any_cast<T>(&found->second)) return *value;
        return std::nullopt;
    }

private:
    NSErrorDomain mDomain;
    std::int64_t mCode;
    UserInfo mUserInfo;
    std::string mDescription;
};
