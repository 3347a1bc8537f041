/*
 * Generates a collection view controller around the collection view it owns. Reading the nodes
 * stores that view, prepare then turns it into a member expression, and makeConstructors looks at
 * its layout to choose the initializer. The stored pointer is shared by these steps, and each of
 * them accepts a controller without a collection view.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewControllerConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/UKCollectionViewElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

std::shared_ptr<Property> CollectionViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                                const std::string& value)
{
    if (attribute.attributeName() == "clearsSelectionOnViewWillAppear")
        return std::make_shared<BoolProperty>(*this, value, attribute);
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> CollectionViewControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "collectionView") {
        // Stored as well as returned, so the changes prepare makes later reach the same object the
        // caller received. A second "collectionView" node replaces the stored one.
        collectionView_ = makeElement<UKCollectionViewElement>(node, context());
        return collectionView_;
    }
    return UKGenericControllerElement::elementForNode(node);
}

// Adjusts the collection view before the base prepare runs, so that step already finds it without
// a variable of its own and with its final expression.
void CollectionViewControllerElement::prepare(FileUnitContext& context)
{
    if (collectionView_) {
        clearTraits(*collectionView_, ElementTraits::definesVariable);
        // Expands to "collectionView?": the controller's property is optional in Swift, so
        // statements on it need optional chaining.
        collectionView_->setVariable(Variable::expression(
            SourceCode::expand("[*]?", {SourceCode::variableName("collectionView")})));
        if (const auto& frame = collectionView_->frame())
            clearTraits(*frame, ElementTraits::isEncodableElement);
    }
    UKGenericControllerElement::prepare(context);
}

// For a layout variable named grid, the body reads "let grid = <class>()", then the super call
// with grid as its argument, then "self.grid = grid". The layout's variable must already have its
// final name, because its code is copied into all three here.
std::vector<std::shared_ptr<ConstructorType>> CollectionViewControllerElement::makeConstructors(
    const EncodingContext& context)
{
    const auto layout = collectionView_ ? collectionView_->layout() : nullptr;
    // Covers both a missing collection view and one without a layout; there is then nothing to
    // pass to the layout initializer.
    if (!layout) {
        auto controller = std::make_shared<ViewControllerConstructor>(Constructor::Configuration::custom, context);
        return withCodingConstructor(std::move(controller), *this, context);
    }
    auto controller = std::make_shared<CollectionViewControllerConstructor>(
        context, SourceIdentity::make(layout->nodeID(), layout->variable().code()));
    const auto declaration = layoutDeclaration(*layout, SourceCode::ID::className);
    // The flag true places the declaration before the super call, whose argument refers to this
    // local constant.
    controller->addStatement(SourceIdentity::make(layout->nodeID(), declaration), true);
    // The flag false places the assignment after the super call, since Swift does not allow
    // inherited members of self to be used earlier.
    controller->addStatement(SourceIdentity::make(layout->nodeID(), layoutAssignment(*layout)), false);
    return withCodingConstructor(std::move(controller), *this, context);
}

std::shared_ptr<ElementEncoderType> CollectionViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this needs the element to be owned by a shared_ptr already. The cast back to
    // this class is sound because the object is of this class.
    return std::make_shared<CollectionViewControllerElementEncoder>(
        std::static_pointer_cast<CollectionViewControllerElement>(shared_from_this()), context);
}

CollectionViewControllerElementEncoder::CollectionViewControllerElementEncoder(
    std::shared_ptr<CollectionViewControllerElement> element, GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

}  // namespace ondrix
