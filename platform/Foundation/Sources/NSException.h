#pragma once
// A raised platform exception: a name, an optional reason and user information, and the call stack at creation.

#include <any>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using NSExceptionName = std::string;

inline constexpr std::string_view NSInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr std::string_view NSRangeException = "NSRangeException";
inline constexpr std::string_view NSGenericException = "NSGenericException";

class NSException : public std::exception {
public:
    using UserInfo = std::map<std::string, std::any>;

    NSException(std::string_view name, std::optional<std::string> reason = std::nullopt,
                std::optional<UserInfo> userInfo = std::nullopt);

    // Throws a new exception; the platform's `raise:format:`.
    [[noreturn]] static void raise(std::string_view name, std::string reason);

    const NSExceptionName& name() const { return mName; }
    const std::optional<std::string>& reason() const { return mReason; }
    const std::optional<UserInfo>& userInfo() const { return mUserInfo; }
    const std::vector<std::uintptr_t>& callStackReturnAddresses() const { return mReturnAddresses; }
    std::vector<std::string> callStackSymbols() const;

    // The reason, or the name when there is none.
    const char* what() const noexcept override;

private:
    NSExceptionName mName;
    std::optional<std::string> mReason;
    std::optional<UserInfo> mUserInfo;
    std::vector<std::uintptr_t> mReturnAddresses;
};
