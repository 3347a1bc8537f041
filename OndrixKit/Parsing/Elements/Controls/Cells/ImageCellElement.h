#pragma once
// The cell of AppKit image views and of table columns. Image, scaling, alignment, animation and the
// editable flag are written on the image view; the frame style goes through the cell.

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

class StringProperty;

class ImageCellElement : public CellElement {
public:
    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSImageCell"; }
    std::string defaultTypeID() const override { return "ImageCell"; }

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // An "imageReference" child, whose image is written inside a macOS 11.0 check.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Hands the catalog to every image, which then needs macOS 11.0, and writes "editable" on the view.
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
};

}  // namespace ondrix
