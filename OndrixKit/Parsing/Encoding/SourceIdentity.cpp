#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

namespace ondrix {

SourceIdentityPtr SourceIdentity::prepending(const SourceCode& prefix) const {
    auto copy = std::make_shared<SourceIdentity>(*this);
    copy->code_ = prefix + code_;
    return copy;
}

SourceIdentityPtr SourceIdentity::appending(const SourceCode& suffix) const {
    auto copy = std::make_shared<SourceIdentity>(*this);
    copy->code_ = code_ + suffix;
    return copy;
}

bool operator==(const SourceIdentity& a, const SourceIdentity& b) {
    return textsEqual(a.code_.string(), b.code_.string()) && a.nodeID_ == b.nodeID_ && a.attributeID_ == b.attributeID_;
}

}  // namespace ondrix
