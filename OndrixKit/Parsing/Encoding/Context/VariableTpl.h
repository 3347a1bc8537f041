#pragma once
// A request for one variable declaration in the generated class: the element's variable gives the
// name, its initializer the value.

#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include <memory>

namespace ondrix {

class Element;

class VariableTpl {
public:
    VariableTpl(std::shared_ptr<Element> element, AccessLevel accessLevel)
        : element_(std::move(element)), accessLevel_(accessLevel) {}
    virtual ~VariableTpl() = default;

    const std::shared_ptr<Element>& element() const { return element_; }
    AccessLevel accessLevel() const { return accessLevel_; }

private:
    const std::shared_ptr<Element> element_;
    const AccessLevel accessLevel_;
};

using VariableTplPtr = std::shared_ptr<VariableTpl>;

}  // namespace ondrix
