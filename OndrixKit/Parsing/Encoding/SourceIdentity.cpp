/*
 * Makes new lines from existing ones without changing the receiver: prepending and appending build
 * the joined code and hand it to withCode, which shares the origin pointer and copies the error
 * flag.
 */
#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

namespace ondrix {

std::shared_ptr<const SourceIdentity::Origin> SourceIdentity::originOf(std::string nodeID,
                                                                       std::optional<std::string> attributeID) {
    // Lines of no node (blank lines, heads, braces) are many; they share one origin.
    static const auto nowhere = std::make_shared<const Origin>();
    // An attribute that is present but empty still gets an origin of its own.
    if (nodeID.empty() && !attributeID) return nowhere;
    return std::make_shared<const Origin>(Origin{std::move(nodeID), std::move(attributeID)});
}

SourceIdentityPtr SourceIdentity::withCode(SourceCode code) const {
    return std::make_shared<SourceIdentity>(origin_, std::move(code), hasErrors_);
}

SourceIdentityPtr SourceIdentity::prepending(const SourceCode& prefix) const { return withCode(prefix + code_); }

SourceIdentityPtr SourceIdentity::appending(const SourceCode& suffix) const { return withCode(code_ + suffix); }

bool operator==(const SourceIdentity& a, const SourceIdentity& b) {
    // Code compares by canonical equivalence, the identifiers byte by byte.
    return textsEqual(a.code_.string(), b.code_.string()) && a.nodeID() == b.nodeID() && a.attributeID() == b.attributeID();
}

}  // namespace ondrix
