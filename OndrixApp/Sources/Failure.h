#pragma once
// A failure above the converter, as a value: what failed, its message, and the error beneath it, a problem
// the converter found in the document, a request the service did not take, or a platform error, read
// without rethrowing anything.
#include "OndrixApp/Services/RequestFailure.h"

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include "Foundation/NSError.h"
#include "vynTypes/AppError.h"

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace ondrix {

class Failure {
public:
    // A problem found in the document.
    Failure(std::string operation, OndrixError problem);
    // A thrown error: an OndrixError stays a problem of the document, an AppError<RequestFailure> a failed
    // request; any other error is kept as the platform bridges it (an NSError as it is, a URLError in the URL
    // error domain with its code, another error in the domain of its class, with its text).
    Failure(std::string operation, const std::exception& error);
    // A throw of no known type: no error beneath, and a message that says so.
    static Failure unknown(std::string operation);
    // The error handed over by a platform callback, or none.
    static Failure from(std::string operation, const std::exception_ptr& error);
    // As from(), and none for no error.
    static std::optional<Failure> ifAny(std::string operation, const std::exception_ptr& error);
    // The error being handled; only inside a catch block.
    static Failure current(std::string operation);

    // What failed, in a few words ("Processing the document").
    const std::string& operation() const { return operation_; }
    // The error's own text; "Unknown error" when there is no error beneath.
    const std::string& message() const { return message_; }
    // What the user is told: what is wrong and what to do, for a document the reading entry refused for a
    // plain reason (the error beneath is then the reader's or the parse entry's own); else the message.
    const std::string& userMessage() const { return userMessage_ ? *userMessage_ : message_; }
    // The problem in the document, when that is what failed.
    const OndrixError* problem() const { return std::get_if<OndrixError>(&cause_); }
    // The platform's error, when that is what failed.
    const NSError* platformError() const { return std::get_if<NSError>(&cause_); }
    // The request the service did not take, when that is what failed.
    const RequestFailure* requestFailure() const;
    // The problem, the failed request or the platform error; none for a throw of no known type.
    const std::exception* error() const;

    // The same operation failed with the same kind of error and the same text (a platform error: also its
    // domain, code and user information; a failed request: also its kind, address and status).
    bool operator==(const Failure& other) const;

private:
    using Cause = std::variant<std::monostate, OndrixError, NSError, qo::AppError<RequestFailure>>;

    Failure(std::string operation, Cause cause);
    static Cause causeOf(const std::exception& error);

    std::string operation_;
    Cause cause_;
    std::string message_;
    std::optional<std::string> userMessage_;
};

}  // namespace ondrix
