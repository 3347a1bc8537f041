#pragma once
// A "navigationItem": title, prompt and large-title mode of one controller's bar, with its bar button
// items; the left and right items are assigned after the item's own statements.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class BarButtonItemElement;

class NavigationItemElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // The first bar button items keyed "leftBarButtonItem" and "rightBarButtonItem".
    const std::shared_ptr<BarButtonItemElement>& leftBarButtonItem() const { return leftBarButtonItem_; }
    const std::shared_ptr<BarButtonItemElement>& rightBarButtonItem() const { return rightBarButtonItem_; }

    std::string systemClassName() const override { return "UINavigationItem"; }
    std::string defaultTypeID() const override { return "NavigationItem"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The item lists and bar button items, then any tag the element factory knows.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<BarButtonItemElement> leftBarButtonItem_;
    std::shared_ptr<BarButtonItemElement> rightBarButtonItem_;
};

class NavigationItemElementEncoder : public ObjectElementEncoder {
public:
    NavigationItemElementEncoder(std::shared_ptr<NavigationItemElement> element, GeneratorContext& context);

    // The left, then the right item assignment, after the item's own statements.
    std::vector<CodeUnitPtr> extraStatements() override;
};

}  // namespace ondrix
