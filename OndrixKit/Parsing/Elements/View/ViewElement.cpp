/*
 * Turns a view's attributes and child tags into properties and elements, keeps in fields those
 * that later steps look up, and answers lookups over the resulting view tree. The hooks try the
 * view's own names first, then shared tables and makers; leftover attributes and unkeyed child
 * elements go on to ObjectElement. didProcess relies on the fields those hooks filled when it
 * settles whether the frame or the autoresizing flag stays encodable. prepare registers the view
 * for constraint code and readies its gesture recognizers, and makeElementEncoder hands the view
 * to its encoder.
 */
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewConnections.h"
#include "OndrixKit/Parsing/Elements/View/ViewConstraints.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/ViewGestureRecognizer.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ContentPriorityProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <optional>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view viewFile = "OndrixKit/Parsing/Elements/View/ViewElement";

// Kept for lookup only: read and checked, never written.
constexpr TraitEdits kept{.clearsEncodable = true};

// The attributes whose property needs nothing but its row.
const AttributeRow attributeRows[] = {
    {"tag", attributeOf<IntProperty>, "tag"},
    {"hidden", attributeOf<BoolProperty>, "isHidden"},
    {"alpha", attributeOf<FloatProperty>, "alpha"},
    {"autoresizesSubviews", attributeOf<BoolProperty>},
    {"clearsContextBeforeDrawing", attributeOf<BoolProperty>},
    {"preservesSuperviewLayoutMargins", attributeOf<BoolProperty>},
    {"insetsLayoutMarginsFromSafeArea", attributeOf<BoolProperty>},
    {"restorationIdentifier", attributeOf<StringProperty>},
    {"misplaced", attributeOf<BoolProperty>, "", kept},
    {"ambiguous", attributeOf<BoolProperty>, "", kept},
    {"layoutMarginsFollowReadableWidth", attributeOf<BoolProperty>, "", kept},
    {"clipsSubviews", attributeOf<BoolProperty>, "clipsToBounds"},
    {"placeholderIntrinsicHeight", attributeOf<IntProperty>, "", kept},
    {"placeholderIntrinsicWidth", attributeOf<IntProperty>, "", kept},
    {"interfaceStyle", attributeOf<NonEncodableAttributeProperty>},
    {"simulatedAppContext", attributeOf<NonEncodableAttributeProperty>},
};

// Tags accepted and left unread: nothing inside them is reported.
constexpr std::array<std::string_view, 3> unreadChildren{"animations", "userGuides", "simulatedStatusBarMetrics"};

}  // namespace

std::vector<std::shared_ptr<ViewElement>> ViewElement::subviews() const
{
    // A view without a "subviews" child gives an empty list, which is what ends the recursion in
    // recursiveSubviews() and view().
    return subviewsElement_ ? subviewsElement_->views() : std::vector<std::shared_ptr<ViewElement>>();
}

SourceCode ViewElement::subviewAddition(const ViewElement& subview) const
{
    // With the default method name and a subview whose variable is `label`, this reads
    // `addSubview(label)`.
    return SourceCode::expand("[*]([*])", {SourceCode::methodName(addSubelementMethodName_),
                                           SourceCode::variableName(subview.variable().text())});
}

// Neither depth-first nor strictly level by level: all direct subviews come first, then each one's
// whole subtree. For subviews B and D, where B holds C, the result is B, D, C.
std::vector<std::shared_ptr<ViewElement>> ViewElement::recursiveSubviews() const
{
    auto result = subviews();
    for (const auto& subview : subviews()) {
        const auto below = subview->recursiveSubviews();
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

std::shared_ptr<ViewElement> ViewElement::view(const std::string& objectID) const
{
    // Two passes, so that a direct subview wins over a deeper one: if the first subview contains a
    // match and the second is itself a match, the second is returned. The receiver is not
    // compared, and no match gives null.
    const auto direct = subviews();
    for (const auto& subview : direct) {
        if (subview->objectID() == objectID)
            return subview;
    }
    for (const auto& subview : direct) {
        if (auto found = subview->view(objectID))
            return found;
    }
    return nullptr;
}

std::vector<TypeAlias> ViewElement::aliases() const
{
    auto result = ObjectElement::aliases();
    // constraints_ stays null until a "constraints" child is filed, so a view without one has only
    // the aliases of ObjectElement.
    if (constraints_) {
        const auto constraints = constraints_->constraintAliases();
        result.insert(result.end(), constraints.begin(), constraints.end());
    }
    return result;
}

// Attributes handled by name need a stored pointer, a trait taken from the value or platform, or a
// check of the value. The others fall through to the row table, the content priorities and finally
// ObjectElement, each tried only when the one before returned null.
std::shared_ptr<Property> ViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "fixedFrame") {
        fixedFrame_ = std::make_shared<BoolProperty>(*this, value, attribute);
        // Not encodable itself; it is kept because didProcess() reads its value.
        clearTrait(*fixedFrame_, PropertyTraits::isEncodableProperty);
        return fixedFrame_;
    }
    if (name == "key") {
        key_ = std::make_shared<AttributeProperty>(*this, value, attribute);
        clearTrait(*key_, PropertyTraits::isEncodableProperty);
        return key_;
    }
    if (name == "translatesAutoresizingMaskIntoConstraints") {
        translatesAutoresizingMask_ = std::make_shared<BoolProperty>(*this, value, attribute);
        return translatesAutoresizingMask_;
    }
    if (name == "opaque") {
        auto opaque = std::make_shared<BoolProperty>(*this, value, attribute, "isOpaque");
        clearTrait(*opaque, PropertyTraits::isEncodableProperty);
        // The default mark follows UIView, where isOpaque starts as true. The property is not
        // encodable here whatever its value.
        setTrait(*opaque, PropertyTraits::isDefaultProperty, opaque->boolValue());
        return opaque;
    }
    if (name == "multipleTouchEnabled") {
        auto multipleTouch = std::make_shared<BoolProperty>(*this, value, attribute, "isMultipleTouchEnabled");
        // The reverse of opaque: false is UIView's default here, so a value of false marks the
        // property as default.
        setTrait(*multipleTouch, PropertyTraits::isDefaultProperty, !multipleTouch->boolValue());
        // UIKit does not offer isMultipleTouchEnabled on tvOS, so an assignment to it would not
        // compile there.
        if (context()->runtime() == TargetRuntime::tvOS)
            clearTrait(*multipleTouch, PropertyTraits::isEncodableProperty);
        return multipleTouch;
    }
    if (name == "verifyAmbiguity") {
        auto ambiguity = std::make_shared<EnumerationProperty>(*this, value, attribute);
        clearTrait(*ambiguity, PropertyTraits::isEncodableProperty);
        // Only these two values are accepted. Any other records a processing error, yet the
        // property is still returned, so the attribute counts as claimed and does not reach the
        // table or the base.
        if (value == "off" || value == "ignoreSizes")
            ambiguity->setEnumerationValue(value);
        else
            ambiguity->addProcessingError(OndrixError::Kind::UnableToEncodeEnumeration{attribute, value},
                                          std::string(viewFile), 110);
        return ambiguity;
    }
    if (name == "semanticContentAttribute") {
        semantic_ = std::make_shared<SemanticProperty>(*this, value, attribute);
        return semantic_;
    }
    if (auto property = propertyFromTable(attributeRows, *this, attribute, value))
        return property;
    if (auto priority = makeContentPriorityProperty(*this, attribute, value))
        return priority;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // There is no fallback to ObjectElement here: whatever the shared maker returns, null
    // included, is the answer.
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Property> ViewElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> ViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "nil")
        return makeElement<NilElement>(node, context());
    // This is not what frame() returns; that one comes from a "rect" child keyed "frame", see
    // elementForKeyedNode().
    if (tag == "frame")
        return makeElement<FrameElement>(node, context());
    if (tag == "subviews") {
        // A second "subviews" child would replace the first in this field, and so in subviews()
        // and all lookups built on it.
        subviewsElement_ = makeElement<SubviewsElement>(node, context());
        return subviewsElement_;
    }
    if (tag == "freeformSimulatedSizeMetrics")
        return makeElement<FreeformSimulatedSizeMetricsElement>(node, context());
    // Tried before the unread tags and the base, so a tag that ownedChildElement() makes an
    // element for never gets to them.
    if (auto owned = ownedChildElement(node))
        return owned;
    for (std::string_view unread : unreadChildren) {
        if (tag == unread)
            return makeElement<NonProcessibleElement>(node, context());
    }
    return ObjectElement::elementForNode(node);
}

std::shared_ptr<Element> ViewElement::elementForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Other keyed tags, and rects with a key not listed below, give null without asking the base.
    if (node->tag().name() != "rect")
        return nullptr;
    if (key == "frame") {
        frame_ = makeElement<RectElement>("frame", node, context());
        return frame_;
    }
    if (key == "contentStretch") {
        auto stretch = makeElement<RectElement>("contentStretch", node, context());
        // The flag is added to the traits the element already has, so its other traits stay as
        // they were.
        stretch->setTraits(stretch->traits() | ElementTraits::isDeprecatedElementProperty);
        return stretch;
    }
    return nullptr;
}

void ViewElement::didProcess()
{
    ObjectElement::didProcess();
    isCustomView_ = node()->tag().name() != "view";
    // A fixed frame wins over the autoresizing flag. With fixedFrame true and translates false,
    // the flag loses its encodable trait and the frame keeps its own. With fixedFrame false or
    // absent and translates false, the frame loses it instead, since Auto Layout then sets the
    // frame. Without a translates attribute neither changes.
    if (fixedFrame_ && fixedFrame_->boolValue()) {
        if (translatesAutoresizingMask_)
            clearTrait(*translatesAutoresizingMask_, PropertyTraits::isEncodableProperty);
    } else if (translatesAutoresizingMask_ && !translatesAutoresizingMask_->boolValue() && frame_) {
        auto traits = frame_->traits();
        traits.remove(ElementTraits::isEncodableElement);
        frame_->setTraits(traits);
    }
}

std::shared_ptr<Property> ViewElement::FrameElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    const std::string& name = attribute.attributeName();
    std::shared_ptr<Property> property;
    if (name == "height" || name == "width" || name == "minX" || name == "minY")
        property = std::make_shared<FloatProperty>(*this, value, attribute);
    else if (name == "key")
        property = std::make_shared<AttributeProperty>(*this, value, attribute);
    else
        return nullptr;
    // Each accepted attribute passes through here, so none of them is encodable; an unknown name
    // has already returned null.
    clearTrait(*property, PropertyTraits::isEncodableProperty);
    return property;
}

std::shared_ptr<Element> SubviewsElement::elementForNode(const NodeRef& node)
{
    // Children that are not views are accepted too; views() filters them out later.
    return makeElement(node, context());
}

std::vector<std::shared_ptr<ConstructorType>> ViewElement::makeConstructors(const EncodingContext& context)
{
    auto view = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    view->setAccessLevel(AccessLevel::internal);
    // The trait decides between a failable and a plain archiving constructor, in Swift terms
    // `init?(coder:)` or `init(coder:)`.
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    coding->setAccessLevel(AccessLevel::internal);
    return {view, coding};
}

// Goes from the connections child to destination identifiers, from those to the document's
// objects, and keeps only the objects that are gesture recognizers. No connections child or no
// matching outlet collection gives an empty list.
std::vector<std::shared_ptr<ObjectElement>> ViewElement::gestureRecognizers() const
{
    // The first connections child; connections() holds the last one.
    const auto connections = elementFor<ViewConnections>();
    if (!connections)
        return {};
    const auto destinations = connections->outletCollectionDestinations("gestureRecognizers");
    if (destinations.empty())
        return {};
    std::vector<std::shared_ptr<ObjectElement>> recognizers;
    for (auto& object : DocumentContext::of(*this).objects(destinations)) {
        // A destination that is another kind of object is dropped: if the identifiers lead to a
        // recognizer and a label, only the recognizer is returned.
        if (modelCast<ViewGestureRecognizer>(object))
            recognizers.push_back(std::move(object));
    }
    return recognizers;
}

void ViewElement::prepare(FileUnitContext& context)
{
    ObjectElement::prepare(context);
    // A list made up solely of placeholders does not register the view. Registration shares
    // ownership, so the view must already be held by a shared_ptr.
    if (constraints_ && constraints_->hasConstraintsWithoutPlaceholders())
        context.registerConstraintsOf(std::static_pointer_cast<ViewElement>(shared_from_this()));
    for (const auto& recognizer : gestureRecognizers()) {
        // Skipped before naming, so a recognizer without a toolkit class is neither renamed nor
        // prepared here.
        if (!recognizer->hasToolkitClass())
            continue;
        // A name that resolves is kept as the default; otherwise the default variable ID takes its
        // place. This happens before the recognizer is prepared.
        recognizer->setDefaultVariableName(recognizer->resolvedVariableName().value_or(recognizer->defaultVariableID()));
        // The recognizer's own preparation is not used.
        recognizer->Element::prepare(context);
    }
}

std::shared_ptr<ElementEncoderType> ViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ViewElementEncoder>(std::static_pointer_cast<ViewElement>(shared_from_this()), context);
}

void ViewElement::fileGestureRecognizersElement(std::shared_ptr<GestureRecognizersElement> recognizers)
{
    // The first one filed stays; a later one leaves this field untouched, unlike
    // fileConstraintsElement(), where the last one wins.
    if (!gestureRecognizersElement_)
        gestureRecognizersElement_ = std::move(recognizers);
}

void ViewElement::fileAccessibility(std::shared_ptr<AccessibilityElement> accessibility)
{
    if (!accessibility_)
        accessibility_ = std::move(accessibility);
}

void ViewElement::fileConstraintsElement(std::shared_ptr<ConstraintsElement> element, const ViewConstraints& constraints)
{
    // Both arguments must be the same object: only the shared pointer keeps it alive, while
    // constraints_ is a bare address into it. Always replace the two together, or aliases() and
    // prepare() could read a destroyed element.
    constraintsElement_ = std::move(element);
    constraints_ = &constraints;
}

std::shared_ptr<UserDefinedRuntimeAttributesElement> ViewElement::userDefinedRuntimeAttributes() const
{
    // Looked up among the children by type on each call, so there is no field to keep in step.
    return elementFor<UserDefinedRuntimeAttributesElement>();
}

std::shared_ptr<Element> ViewElement::ownedChildElement(const NodeRef& node)
{
    // Passing the view makes it the list's owner, and the list's statements are then written on
    // this view's variable.
    if (node->tag().name() == "userDefinedRuntimeAttributes")
        return UserDefinedRuntimeAttributesElement::make(node, *this);
    return makeViewPart(node, *this);
}

}  // namespace ondrix
