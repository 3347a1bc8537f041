#include "OndrixAppMain/Real/Api/TokenGen.h"

#include "Crypto/JWTSigner.h"

namespace ondrix {

std::string TokenGen::makeToken(ApiSubject subject, const std::string& serviceUserId) const
{
    auto signer = JWTSigner::hs256(secret_);
    double issuedAt = now_().timeIntervalSince1970();
    nlohmann::ordered_json payload;
    payload["sub"] = std::string(rawValue(subject));
    payload["exp"] = issuedAt + expirationTimeout_;
    payload["user"] = {{"id", serviceUserId}};
    payload["iat"] = issuedAt;
    payload["iss"] = issuer;
    return signer.sign(payload, "JWT");
}

}  // namespace ondrix
