#pragma once
// The bearer token of a request: a JSON Web Token (HS256) naming the subject and the installation,
// signed with the secret shared with the service. A new one is made for every request.
#include "OndrixAppTarget/Real/Api/ApiSubject.h"

#include "Crypto/HMAC.h"
#include "Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ondrix {

// The claims of a token as the service reads them back: "sub", "exp", "user" {"id"} and "iat"; the
// issuer is the constant one and "iss" is not read.
struct TokenPayload {
    // A claim that does not hold, such as ("exp", "expired").
    class ClaimFailure : public std::runtime_error {
    public:
        ClaimFailure(std::string claim, std::string reason)
            : std::runtime_error("Claim \"" + claim + "\" failed: " + reason), claim_(std::move(claim)),
              reason_(std::move(reason))
        {
        }
        const std::string& claim() const { return claim_; }
        const std::string& reason() const { return reason_; }

    private:
        std::string claim_;
        std::string reason_;
    };

    std::string subject;
    Date expiration;
    Date issuedAt;
    std::string userId;
    std::string issuer;

    // None when a claim is missing or of the wrong type.
    static std::optional<TokenPayload> fromJSON(const nlohmann::ordered_json& claims);

    // Valid only while `now` is before the expiration; throws ClaimFailure("exp", "expired") at or
    // after it.
    void verify(Date now) const;
};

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

    // The payload of a token signed with this generator's secret, verified at this generator's
    // clock; none when the signature or the claims do not read. Throws ClaimFailure when it expired.
    std::optional<TokenPayload> verifiedPayload(std::string_view token) const;

private:
    double expirationTimeout_;
    SymmetricKey secret_;
    Clock now_;
};

}  // namespace ondrix
