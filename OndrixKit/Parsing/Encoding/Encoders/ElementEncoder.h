#pragma once
// The encoding pipeline every element shares: children first, then the element's property statements
// (leading units, the sorted property units, the transient children's units) qualified with its variable
// unless it is the generated class, its extra statements and its constructors, all handed to the file.

#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"

#include <memory>
#include <vector>

namespace ondrix {

class ConstructorType;
class Element;
class GeneratorContext;

class ElementEncoder : public ElementEncoderType {
public:
    // The context is the file's and outlives the encoder.
    ElementEncoder(std::shared_ptr<Element> element, GeneratorContext& context);

    void encode() override;
    std::vector<StatementsGroup> statementGroups() override;
    // None in the base.
    std::vector<CodeUnitPtr> extraStatements() override;
    // None in the base.
    virtual std::vector<std::shared_ptr<ConstructorType>> constructors();
    // Leading units, then property, property-element and additional units stably sorted, then the
    // units of the transient children; not yet qualified.
    std::vector<CodeUnitPtr> propertyStatements();

    const std::shared_ptr<Element>& element() const { return element_; }
    // The element as the class it was made for; the constructor of the subclass guarantees it.
    template <class E>
    std::shared_ptr<E> elementAs() const { return std::static_pointer_cast<E>(element_); }
    GeneratorContext& context() const { return context_; }

protected:
    // The units with the element's variable and a dot in front, unless the element is the generated class.
    std::vector<CodeUnitPtr> qualifiedStatements(std::vector<CodeUnitPtr> units) const;

private:
    std::shared_ptr<Element> element_;
    GeneratorContext& context_;
};

}  // namespace ondrix
