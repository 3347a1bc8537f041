#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

namespace ondrix {

SourceIdentityPtr SourceIdentity::prepending(const SourceCode& prefix) const {
    auto copy = std::make_shared<SourceIdentity>(nodeID_, attributeID_, prefix + code_);
    copy->hasErrors_ = hasErrors_;
    return copy;
}

SourceIdentityPtr SourceIdentity::appending(const SourceCode& suffix) const {
    auto copy = std::make_shared<SourceIdentity>(nodeID_, attributeID_, code_ + suffix);
    copy->hasErrors_ = hasErrors_;
    return copy;
}

bool operator==(const SourceIdentity& a, const SourceIdentity& b) {
    return textsEqual(a.code_.string(), b.code_.string()) && a.nodeID_ == b.nodeID_ && a.attributeID_ == b.attributeID_;
}

}  // namespace ondrix
