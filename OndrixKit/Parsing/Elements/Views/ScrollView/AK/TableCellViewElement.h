#pragma once
// The prototype cell views of a view-based table column. They are read so that their tags are
// understood, and produce no code.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"

namespace ondrix {

// The "prototypeCellViews" of a column: "tableCellView" and "textField" children only.
class PrototypeCellViewsElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// A "tableCellView": an NSTableCellView whose "identifier" is kept unwritten.
class TableCellViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::string systemClassName() const override { return "NSTableCellView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
