#pragma once
// The archiving initializer every generated view and view controller must declare; its body stops the
// program, since generated classes are made from code only. Appended statements are kept but never written.

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class CodingConstructor : public Constructor {
public:
    // Custom configuration, access internal.
    CodingConstructor(const EncodingContext& context, bool isFailable);

    // "init?" instead of "init"; the creator takes it from its trait hasFailableCodingInitializer.
    bool isFailable() const { return isFailable_; }
    void setIsFailable(bool isFailable) { isFailable_ = isFailable; }

    std::vector<SourceIdentityPtr> encode() const override;

private:
    bool isFailable_;
};

}  // namespace ondrix
