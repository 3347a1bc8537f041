#pragma once
// The initializer of a generated text view of either toolkit: "init() {" calling
// "super.init(frame: CGRect(), textContainer: nil)".

#include "OndrixKit/Generation/Constructors/Constructor.h"

#include <memory>
#include <vector>

namespace ondrix {

class Element;

class TextViewConstructor : public Constructor {
public:
    // Custom, access internal.
    explicit TextViewConstructor(const EncodingContext& context);

    std::vector<SourceIdentityPtr> encode() const override;
};

// A TextViewConstructor, then the archiving one, failable when the element's traits hold
// hasFailableCodingInitializer.
std::vector<std::shared_ptr<ConstructorType>> textViewConstructors(const Element& element,
                                                                   const EncodingContext& context);

}  // namespace ondrix
