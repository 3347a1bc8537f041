#pragma once
// A view of another framework that documents place (Metal, SceneKit, OpenGL, MapKit, WebKit, and the
// AppKit-only Quartz, PDFKit, AddressBook and AVKit views): its framework class, its type word, the module
// its file imports and the rows of the attributes and keyed children it reads. Whatever the rows miss goes
// to the toolkit's view base.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

#include <span>
#include <string_view>

namespace ondrix {

struct AttributeRow;
struct KeyedRow;

// What one kit view is; it outlives every element made from it.
struct KitView {
    std::string_view superClass;
    std::string_view typeID;
    // Empty: nothing more to import.
    std::string_view module;
    std::span<const AttributeRow> attributes;
    std::span<const KeyedRow> keyedChildren = {};
    // Empty: the type word with its first letter lower-cased.
    std::string_view variableName = {};
};

template <class Base>
class KitViewElement : public Base {
public:
    KitViewElement(Element::NodeRef node, Element::ContextRef context, const KitView& view);

    std::string systemClassName() const override { return std::string(view_.superClass); }
    std::string defaultTypeID() const override { return std::string(view_.typeID); }
    std::string defaultVariableID() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const Element::NodeRef& node, const std::string& key) override;

protected:
    // Adds the kit's module.
    void didProcess() override;

private:
    const KitView& view_;
};

extern template class KitViewElement<AKViewElement>;
extern template class KitViewElement<UKViewElement>;

}  // namespace ondrix
