#pragma once
// Non-fatal checks: a failed check writes one error line through the "util" logger and returns.
// Setting "app.runtime.isAssertionsEnabled" to true silences every check.

#include "vynRuntime/Describing.h"

#include <concepts>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

namespace qo {

class Assertion {
public:
    using Where = std::source_location;

    struct Message {
        static constexpr std::string_view shouldNeverHappen = "Should never happen!";
    };

    // For a value the code does not know yet.
    template <class T>
    static void unknown(const T& value, Where where = Where::current())
    {
        if (isSilenced())
            return;
        logUnknown(describing(value), where);
    }

    static void failure(std::string_view message, Where where = Where::current());
    // The message is built only when it is logged.
    template <class F>
        requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, std::string_view>
    static void failure(F&& message, Where where = Where::current())
    {
        if (isSilenced())
            return;
        logMessage(std::string(std::string_view(message())), "failure(_:file:line:)", where);
    }
    static void failure(const std::exception& error, Where where = Where::current());

    static void shouldNeverHappen(Where where = Where::current());

    // The condition is evaluated by the call; the message is built only when it is logged.
    template <class F>
        requires std::invocable<F&>
    static void verify(bool condition, F&& message, Where where = Where::current())
    {
        if (condition || isSilenced())
            return;
        logMessage(std::string(std::string_view(message())), "verify(_:_:file:line:)", where);
    }
    static void verify(bool condition, std::string_view message, Where where = Where::current())
    {
        verify(condition, [message] { return message; }, where);
    }

    // Fatal stops, for members that a base class leaves to its subclasses.
    struct Fatal {
        // The member name defaults to the calling function's name.
        [[noreturn]] static void notImplemented(std::string_view member, Where where = Where::current());
        [[noreturn]] static void notImplemented(Where where = Where::current());
    };

private:
    static bool isSilenced();
    static void logUnknown(const std::string& value, const Where& where);
    static void logMessage(const std::string& message, std::string_view function, const Where& where);
};

} // namespace qo
