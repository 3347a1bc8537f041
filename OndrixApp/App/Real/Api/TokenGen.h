#pragma once
// The bearer token of a request: a JSON Web Token (HS256) naming the subject and the installation,
// signed with the secret shared with the service. A new one is made for every request.
#include "OndrixAppMain/Real/Api/ApiSubject.h"

#include "Crypto/HMAC.h"
#include "Foundation/Date.h"

#include <functional>
#include <string>

namespace ondrix {

class TokenGen {
public:
    using Clock = std::function<Date()>;

    inline static const std::string issuer = "ondrix.app.macOS";

    TokenGen(double expirationTimeout, SymmetricKey secret, Clock now = Date::now)
        : expirationTimeout_(expirationTimeout), secret_(std::move(secret)), now_(std::move(now))
    {
    }

    double expirationTimeout() const { return expirationTimeout_; }

    // Claims "sub", "exp", "user" {"id"}, "iat" and "iss"; dates as seconds since 1970.
    std::string makeToken(ApiSubject subject, const std::string& serviceUserId) const;

private:
    double expirationTimeout_;
    SymmetricKey secret_;
    Clock now_;
};

}  // namespace ondrix
