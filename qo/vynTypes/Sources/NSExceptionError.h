#pragma once
// An ordinary error copied from a raised platform exception, and the one place that turns one into
// the other.

#include "Foundation/NSException.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qo {

class NSExceptionError : public std::exception {
public:
    explicit NSExceptionError(const NSException& exception);

    const NSExceptionName& name() const { return name_; }
    const std::optional<std::string>& reason() const { return reason_; }
    const std::optional<NSException::UserInfo>& userInfo() const { return userInfo_; }
    const std::vector<std::uintptr_t>& callStackReturnAddresses() const { return callStackReturnAddresses_; }
    const std::vector<std::string>& callStackSymbols() const { return callStackSymbols_; }

    // The reason, or the name when there is none.
    const char* what() const noexcept override { return reason_ ? reason_->c_str() : name_.c_str(); }

private:
    NSExceptionName name_;
    std::optional<std::string> reason_;
    std::optional<NSException::UserInfo> userInfo_;
    std::vector<std::uintptr_t> callStackReturnAddresses_;
    std::vector<std::string> callStackSymbols_;
};

struct ObjC {
    // Runs the body; a platform exception raised inside it is thrown on as an NSExceptionError.
    template <class Body>
    static std::invoke_result_t<Body&> catchingException(Body&& body)
    {
        try {
            return body();
        } catch (const NSException& exception) {
            throw NSExceptionError(exception);
        }
    }
};

} // namespace qo
