#pragma once
// A request to the maker's service that failed on our side of the wire: an address that does not make a
// request, or an answer with a status the request does not take. Raised as qo::AppError<RequestFailure>.
#include <ostream>
#include <string>

namespace ondrix {

class RequestFailure {
public:
    enum class Kind { unableToInitializeUrlRequest, unexpectedStatusCode };

    static RequestFailure unableToInitializeUrlRequest(std::string address)
    {
        return RequestFailure(Kind::unableToInitializeUrlRequest, std::move(address), 0);
    }
    static RequestFailure unexpectedStatusCode(int status) { return RequestFailure(Kind::unexpectedStatusCode, {}, status); }

    Kind kind() const { return kind_; }
    const std::string& address() const { return address_; }
    int statusCode() const { return statusCode_; }
    // "Unable to initialize URL Request: \"<address>\"" or "Unexpected HTTP status code: <status>".
    std::string description() const;
    friend std::ostream& operator<<(std::ostream& out, const RequestFailure& failure) { return out << failure.description(); }

    bool operator==(const RequestFailure&) const = default;

private:
    RequestFailure(Kind kind, std::string address, int statusCode)
        : kind_(kind), address_(std::move(address)), statusCode_(statusCode)
    {
    }
    Kind kind_;
    std::string address_;
    int statusCode_;
};

}  // namespace ondrix
