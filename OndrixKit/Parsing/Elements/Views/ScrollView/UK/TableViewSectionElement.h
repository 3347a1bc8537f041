#pragma once
// The elements that only give a table view's content its structure: the prototype cells and the static
// sections with their cells. Each cell is a class of its own, so none of them writes code.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

// The "prototypes" child of a table view: its "tableViewCell" children.
class PrototypesElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// A "tableViewSection" of a static table: its identifier and header title, kept unwritten, and its cells.
class TableViewSectionElement : public EncodableElement {
public:
    // The "cells" child of a section: its "tableViewCell" children.
    class CellsElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    using EncodableElement::EncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
