#pragma once
// The layout child of a collection view: a custom layout ("collectionViewLayout") and the AppKit grid
// layout ("collectionViewGridLayout"); the flow layout has its own file. A layout is an object of the
// collection view's file whose variable the collection view's encoder names, so that the view's
// initializer and constructors can pass it on.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

// The framework class of a layout on the document's runtime; "Any" where the toolkit has none.
std::string layoutClassName(const Element& layout, std::string_view appKitClass, std::string_view uiKitClass);

// A layout of a class of the app's own ("customClass"); only its "key" is read besides the object's
// attributes.
class CollectionViewLayoutElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "CollectionViewLayout"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

// The AppKit grid layout: column and row limits and the item size bounds.
class CollectionViewGridLayoutElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "CollectionViewGridLayout"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "minimumItemSize" and "maximumItemSize" sizes; nothing else.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

// Clears performContextRegistration: the file does not name the layout, the collection view's encoder does.
void keepLayoutUnregistered(ObjectElement& layout);
// Names the layout before the collection view is encoded: "<collection view's variable>Layout" for a
// view with a variable in another class's file, "customCollectionViewLayout" otherwise.
void nameCollectionViewLayout(const Element& collectionView, ObjectElement& layout);

// "let <layout> = <class>()" for the initializers that make the layout before their super call: the
// layout's custom class, else its framework class as a token of the given kind.
SourceCode layoutDeclaration(const ObjectElement& layout, SourceCode::ID frameworkClassToken);
// "self.<layout> = <layout>", which keeps the layout made before the super call in its variable.
SourceCode layoutAssignment(const ObjectElement& layout);

// The layout element for a child tag of a collection view, none for any other tag. The grid layout
// exists in AppKit only, so elsewhere its tag is left to the view's other hooks.
std::shared_ptr<ObjectElement> makeCollectionViewLayout(const Element::NodeRef& node,
                                                        const Element::ContextRef& context);

}  // namespace ondrix
