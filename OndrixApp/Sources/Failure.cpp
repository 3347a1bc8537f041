/*
 * Turns thrown errors into comparable values. The exception_ptr entries end in from(), which
 * rethrows to learn the type; causeOf() then copies the error into the variant, and the private
 * constructor takes the message from that copy. Later reads go through the variant, so nothing is
 * thrown again.
 */
#include "OndrixApp/Failure.h"

#include "OndrixKit/Parsing/Elements/Document/GenerationSource.h"

#include "Foundation/URLError.h"
#include "vynRuntime/Describing.h"

#include <type_traits>

namespace ondrix {

Failure::Failure(std::string operation, Cause cause) : operation_(std::move(operation)), cause_(std::move(cause))
{
    // error() reads cause_, which the initializer list has already filled; an empty cause gives
    // null and the generic text.
    const std::exception* underlying = error();
    message_ = underlying ? underlying->what() : qo::describingError(nullptr);
}

Failure::Failure(std::string operation, OndrixError problem) : Failure(std::move(operation), Cause(std::move(problem)))
{
}

Failure::Failure(std::string operation, const std::exception& error) : Failure(std::move(operation), causeOf(error)) {}

Failure Failure::unknown(std::string operation) { return Failure(std::move(operation), Cause()); }

Failure Failure::from(std::string operation, const std::exception_ptr& error)
{
    try {
        // A null pointer must not be rethrown; it falls through to unknown(), as does a thrown
        // object not derived from std::exception.
        if (error)
            std::rethrow_exception(error);
    } catch (const UnreadableDocumentError& refused) {
        // The error beneath is the one recorded; the refusal says what it means to the user.
        Failure failure = from(std::move(operation), refused.reason());
        // Set after the recursive call, so the outermost refusal's text wins, while message()
        // stays that of the reason.
        failure.userMessage_ = refused.what();
        return failure;
    } catch (const std::exception& thrown) {
        return Failure(std::move(operation), thrown);
    } catch (...) {
    }
    return unknown(std::move(operation));
}

std::optional<Failure> Failure::ifAny(std::string operation, const std::exception_ptr& error)
{
    // Tested here because from() would turn a null pointer into an unknown failure.
    if (!error)
        return std::nullopt;
    return from(std::move(operation), error);
}

Failure Failure::current(std::string operation) { return from(std::move(operation), std::current_exception()); }

const std::exception* Failure::error() const
{
    return std::visit(
        [](const auto& cause) -> const std::exception* {
            // Decided at compile time: monostate has no exception base, so returning its address
            // would not compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(cause)>, std::monostate>)
                return nullptr;
            else
                return &cause;
        },
        cause_);
}

const RequestFailure* Failure::requestFailure() const
{
    const auto* raised = std::get_if<qo::AppError<RequestFailure>>(&cause_);
    return raised ? &raised->type() : nullptr;
}

bool Failure::operator==(const Failure& other) const
{
    if (operation_ != other.operation_ || message_ != other.message_ || cause_.index() != other.cause_.index())
        return false;
    // The indexes are equal by now, so the other side holds a request too.
    if (const RequestFailure* request = requestFailure())
        return *request == *other.requestFailure();
    const NSError* mine = platformError();
    const NSError* theirs = other.platformError();
    // With no platform error on this side, the operation, kind and message compared above decide.
    return !mine || (mine->domain() == theirs->domain() && mine->code() == theirs->code() &&
                     mine->userInfo() == theirs->userInfo());
}

Failure::Cause Failure::causeOf(const std::exception& error)
{
    // The two known types are matched before bridging, so they keep their own type and problem()
    // or requestFailure() can find them.
    if (const auto* problem = dynamic_cast<const OndrixError*>(&error))
        return *problem;
    if (const auto* request = dynamic_cast<const qo::AppError<RequestFailure>*>(&error))
        return *request;
    return NSError::from(error);
}

}  // namespace ondrix
