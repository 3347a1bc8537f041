#pragma once
// "init() {" of a generated class whose super call is its element's initializer.

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

class Element;

class ObjectConstructor : public Constructor {
public:
    // Custom configuration; the element is the generated class.
    ObjectConstructor(std::shared_ptr<Element> element, const EncodingContext& context);

    const std::shared_ptr<Element>& element() const { return element_; }

    // Header, statements before, the initializer's line, statements after, closing brace.
    std::vector<SourceIdentityPtr> encode() const override;

private:
    std::shared_ptr<Element> element_;
};

// The pair of a generated class that is an object, not a view (a menu, a matrix): its ObjectConstructor,
// then its coding initializer, failable while the element has hasFailableCodingInitializer.
std::vector<std::shared_ptr<ConstructorType>> objectConstructors(const std::shared_ptr<Element>& element,
                                                                 const EncodingContext& context);

}  // namespace ondrix
