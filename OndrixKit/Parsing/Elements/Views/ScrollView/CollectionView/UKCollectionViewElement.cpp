/*
 * Reads a UIKit collection view from its document node and supplies the code that creates it. The
 * layout child met while parsing is kept in a field, and everything later depends on it: the
 * argument of the initializer, the reference in the super call and the statements placed around
 * that call. Without such a child, both ways of creating the view fall back on the same new flow
 * layout. What the collection view does not recognise among its attributes and children goes on to
 * a base class.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/UKCollectionViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionReusableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

// The third column gives the UIKit spelling where it differs from the document's: "springLoaded"
// is written as isSpringLoaded. "dataMode" needs none, since its property is never encoded.
constexpr AttributeRow attributes[] = {
    {"prefetchingEnabled", attributeOf<BoolProperty>, "isPrefetchingEnabled", {}, nullptr, 1},
    {"dataMode", attributeOf<DataModeProperty>},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
};

// "UICollectionViewFlowLayout()": what a collection view without a layout child is made with.
SourceCode defaultLayout()
{
    return SourceCode::systemClassName("UICollectionViewFlowLayout") + SourceCode::parentheses();
}

}  // namespace

std::shared_ptr<Element> CellsElement::elementForNode(const NodeRef& node)
{
    // Any other tag gives null rather than going to a base class, so nothing but prototype cells
    // is made below "cells".
    if (node->tag().name() != "collectionViewCell")
        return nullptr;
    return makeElement<CollectionViewCellElement>(node, context());
}

DataModeProperty::DataModeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The base constructor has already run, so this has the last word on the trait. No mapValue
    // call is made, which is why the word is not checked against a table.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

std::shared_ptr<Property> UKCollectionViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    // The table is asked before the scroll view, so a row here wins over a base attribute of the
    // same name; null means that no row matched.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return UKScrollViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> UKCollectionViewElement::elementForNode(const NodeRef& node)
{
    // Layouts are tried before the tag is compared, and null means that the node is not a layout.
    // The field and the caller share one object, so the code generated later refers to the very
    // layout that was parsed.
    if (auto layout = makeCollectionViewLayout(node, context())) {
        layout_ = layout;
        return layout;
    }
    const std::string& tag = node->tag().name();
    if (tag == "cells") {
        cellsElement_ = makeElement<CellsElement>(node, context());
        return cellsElement_;
    }
    if (tag == "collectionReusableView")
        return makeElement<CollectionReusableViewElement>(node, context());
    // The qualified call goes straight to ViewElement, so an override in a class between the two
    // would not run.
    return ViewElement::elementForNode(node);
}

void UKCollectionViewElement::didProcess()
{
    UKScrollViewElement::didProcess();
    // Depends on elementForNode having stored the layout by now; with no layout child there is
    // nothing to keep out of the registration.
    if (layout_)
        keepLayoutUnregistered(*layout_);
}

std::shared_ptr<InitializerType> UKCollectionViewElement::makeInitializer(const EncodingContext& context)
{
    std::optional<SourceCode> layout;
    // The variable's code is read when the initializer is made, so the layout must have its name
    // by then. An empty optional tells the initializer to write the default layout.
    if (layout_)
        layout = layout_->variable().code();
    return std::make_shared<UICollectionViewInitializer>(
        std::static_pointer_cast<UKCollectionViewElement>(shared_from_this()), context, std::move(layout));
}

std::vector<std::shared_ptr<ConstructorType>> UKCollectionViewElement::makeConstructors(const EncodingContext& context)
{
    // Only the root becomes a class with a collection view constructor; a nested view is created
    // through makeInitializer instead.
    if (!traits().contains(ElementTraits::isRoot))
        return UKScrollViewElement::makeConstructors(context);
    // Without a layout child the super call makes a flow layout, as the initializer of a variable does.
    auto reference = layout_ ? SourceIdentity::make(layout_->nodeID(), layout_->variable().code())
                             : SourceIdentity::make(nodeID(), defaultLayout());
    auto collectionView = std::make_shared<CollectionViewConstructor>(context, std::move(reference));
    if (layout_) {
        // The super call takes the layout's variable as its argument, so the declaration has to
        // come before it (true), while the assignment follows it (false). Both statements are tied
        // to the collection view's node, not to the layout's.
        const auto declaration = layoutDeclaration(*layout_, SourceCode::ID::systemClassName);
        collectionView->addStatement(SourceIdentity::make(nodeID(), declaration), true);
        collectionView->addStatement(SourceIdentity::make(nodeID(), layoutAssignment(*layout_)), false);
    }
    return withCodingConstructor(std::move(collectionView), *this, context);
}

std::shared_ptr<ElementEncoderType> UKCollectionViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<UKCollectionViewElementEncoder>(
        std::static_pointer_cast<UKCollectionViewElement>(shared_from_this()), context);
}

UICollectionViewInitializer::UICollectionViewInitializer(std::shared_ptr<UKCollectionViewElement> element,
                                                         const EncodingContext& context,
                                                         std::optional<SourceCode> layout)
    : EncodingInitializer(std::move(element), context), layout_(std::move(layout))
{
}

SourceIdentityPtr UICollectionViewInitializer::id() const
{
    const auto [name, isCustom] = className();
    // The five placeholders are filled in order. A plain UICollectionView without a layout gives
    // "UICollectionView(frame: CGRect(), collectionViewLayout: UICollectionViewFlowLayout())";
    // with a layout, its variable stands in the last place.
    return SourceIdentity::make(
        nodeID(), SourceCode::expand("[*]([*]: [*](), [*]: [*])",
                                     {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name),
                                      SourceCode::argumentLabel("frame"), SourceCode::systemClassName("CGRect"),
                                      SourceCode::argumentLabel("collectionViewLayout"),
                                      layout_ ? *layout_ : defaultLayout()}));
}

}  // namespace ondrix
