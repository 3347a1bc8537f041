/*
 * Records the call stack as raw addresses when an exception is constructed and turns them into
 * text only on request.
 */
#include "Foundation/NSException.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

NSException::NSException(std::string_view name, std::optional<std::string> reason, std::optional<UserInfo> userInfo)
    : mName(name), mReason(std::move(reason)), mUserInfo(std::move(userInfo)) {
    // Holds up to 64 frames, innermost first, so a deeper stack loses its outermost callers.
    void* frames[64];
    int count = backtrace(frames, 64);
    mReturnAddresses.reserve(count);
    for (int i = 0; i < count; ++i) mReturnAddresses.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
}

void NSException::raise(std::string_view name, std::string reason) { throw NSException(name, std::move(reason)); }

std::vector<std::string> NSException::callStackSymbols() const {
    std::vector<void*> frames;
    frames.reserve(mReturnAddresses.size());
    for (auto address : mReturnAddresses) frames.push_back(reinterpret_cast<void*>(address));
    // backtrace_symbols returns one malloc'd block holding the pointers and their strings, so a
    // single free releases it all. The strings are therefore copied into the result; a null block
    // gives an empty list.
    std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    std::vector<std::string> result;
    if (!symbols) return result;
    for (size_t i = 0; i < frames.size(); ++i) result.emplace_back(symbols.get()[i]);
    return result;
}

const char* NSException::what() const noexcept { return mReason ? mReason->c_str() : mName.c_str(); }
