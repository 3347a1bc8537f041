#pragma once
// An "autoresizingMask" child: which margins and dimensions of a view follow its superview, written as
// the option list of the document's toolkit.

#include "OndrixKit/Parsing/Elements/Base/OptionSet.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class AutoresizingMaskProperty : public KeyedElementProperty {
public:
    struct AutoresizingMaskTag;
    using AutoresizingMask = OptionSet<AutoresizingMaskTag>;

    using KeyedElementProperty::KeyedElementProperty;

    AutoresizingMask mask() const { return mask_; }
    void setMask(AutoresizingMask mask) { mask_ = mask; }

    std::vector<AttributeType> acceptedKeys() const override;
    // "[.flexibleWidth, .flexibleHeight]" in bit order.
    SourceCode value(const EncodingContext& context) override;

protected:
    // An empty mask writes nothing.
    void didValidate() override;

private:
    AutoresizingMask mask_;
};

}  // namespace ondrix
