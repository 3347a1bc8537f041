/*
 * Signs claims about a user and reads such tokens back with the same secret and clock. Reading
 * goes in stages: the signature first, then the presence and type of the claims, then the expiry.
 * The first two failures give an empty result, while an expired token throws, so callers must
 * handle both.
 */
#include "OndrixAppTarget/Real/Api/TokenGen.h"

#include "Crypto/JWTSigner.h"

namespace ondrix {

std::string TokenGen::makeToken(ApiSubject subject, const std::string& serviceUserId) const
{
    auto signer = JWTSigner::hs256(secret_);
    // The clock is read once for both dates: at 1000 with a timeout of 60, "iat" is 1000 and "exp"
    // is 1060.
    double issuedAt = now_().timeIntervalSince1970();
    nlohmann::ordered_json payload;
    payload["sub"] = std::string(rawValue(subject));
    payload["exp"] = issuedAt + expirationTimeout_;
    payload["user"] = {{"id", serviceUserId}};
    payload["iat"] = issuedAt;
    payload["iss"] = issuer;
    return signer.sign(payload, "JWT");
}

std::optional<TokenPayload> TokenGen::verifiedPayload(std::string_view token) const
{
    auto claims = JWTSigner::hs256(secret_).verify(token);
    if (!claims)
        return std::nullopt;
    auto payload = TokenPayload::fromJSON(*claims);
    if (payload)
        payload->verify(now_());
    return payload;
}

std::optional<TokenPayload> TokenPayload::fromJSON(const nlohmann::ordered_json& claims)
{
    auto text = [&](const nlohmann::ordered_json& object, const char* name) -> const std::string* {
        auto found = object.find(name);
        return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
    };
    // Whole and fractional numbers are both accepted; a number written as a string is not.
    auto seconds = [&](const char* name) -> std::optional<Date> {
        auto found = claims.find(name);
        if (found == claims.end() || !found->is_number())
            return std::nullopt;
        return Date::fromTimeIntervalSince1970(found->get<double>());
    };
    if (!claims.is_object())
        return std::nullopt;
    auto user = claims.find("user");
    const std::string* subject = text(claims, "sub");
    const std::string* userId = user != claims.end() && user->is_object() ? text(*user, "id") : nullptr;
    auto expiration = seconds("exp");
    auto issuedAt = seconds("iat");
    if (!subject || !userId || !expiration || !issuedAt)
        return std::nullopt;
    // The values follow the declaration order of the fields. The two dates are neighbours of one
    // type, so swapping them would still compile.
    return TokenPayload{*subject, *expiration, *issuedAt, *userId, TokenGen::issuer};
}

void TokenPayload::verify(Date now) const
{
    // With an expiration of 1060, 1059.9 passes and 1060 throws. The negated comparison also
    // rejects a NaN date.
    if (!(now.timeIntervalSince1970() < expiration.timeIntervalSince1970()))
        throw ClaimFailure("exp", "expired");
}

}  // namespace ondrix
