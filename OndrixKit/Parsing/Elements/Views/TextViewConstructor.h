#pragma once
// The initializers of a generated text view of either toolkit: "init() {" calling
// "super.init(frame: CGRect(), textContainer: nil)", then the archiving one, failable when the element's
// traits hold hasFailableCodingInitializer.

#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"

#include <memory>
#include <vector>

namespace ondrix {

class Element;
class EncodingContext;

std::vector<std::shared_ptr<ConstructorType>> textViewConstructors(const Element& element,
                                                                   const EncodingContext& context);

}  // namespace ondrix
