/*
 * Reads a view controller node and supplies what is needed to write it out. Each lookup tries the
 * controller's own attribute or tag names first and falls back to ObjectElement, so subclasses can
 * chain in front of it in the same way. The identifiers and the two bar items are stored in fields
 * as they are read, because didProcess and prepare work on them afterwards. didProcess decides by
 * traits what gets written, prepare gives the bar items their variables, and the encoder asks the
 * element for its constructors.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/FreeformSizeProperty.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view controllerFile = "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement";

using Row = EnumerationProperty::Row;

// Both columns are equal because the document's words match the Swift case names. A style without
// a row, such as "popover", finds no match.
constexpr std::array presentationStyles = {
    Row{"currentContext", "currentContext"},         Row{"pageSheet", "pageSheet"},
    Row{"formSheet", "formSheet"},                   Row{"overFullScreen", "overFullScreen"},
    Row{"overCurrentContext", "overCurrentContext"}, Row{"fullScreen", "fullScreen"},
};
constexpr std::array transitionStyles = {
    Row{"flipHorizontal", "flipHorizontal"}, Row{"crossDissolve", "crossDissolve"},
    Row{"partialCurl", "partialCurl"},
};

class ModalPresentationStyleProperty : public EnumerationProperty {
public:
    ModalPresentationStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        // Runs in the body because the base has to hold the attribute's value before it can be
        // mapped.
        mapValue({presentationStyles, controllerFile, 179});
    }
};

class ModalTransitionStyleProperty : public EnumerationProperty {
public:
    ModalTransitionStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({transitionStyles, controllerFile, 196});
    }
};

// The holder of the "toolbarItems" child: its bar button items are read and never written.
class ToolbarItemsElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        // A null answer means the node is not a bar button item, and the base then decides what to
        // do with it.
        if (auto item = barButtonItemListChild(node, context()))
            return item;
        return NonEncodableElement::elementForNode(node);
    }
};

constexpr std::array segueStyles = {Row{"single", "single"}};
// A named constant, not a temporary like the two style tables above, because its attribute row
// keeps a pointer to it. It also chooses explicitly what happens to a word other than "single".
constexpr EnumerationProperty::Table segueStyleTable{segueStyles, controllerFile, 124,
                                                     EnumerationProperty::Miss::unableToEncodeEnumeration};

// Rows with these edits give a property that can be looked up on the element but is left out of
// the generated code.
constexpr TraitEdits kept{.clearsEncodable = true};

// The attributes that need nothing but their row; the identifiers are kept in fields below.
constexpr AttributeRow attributeRows[] = {
    {"sceneMemberID", attributeOf<StringProperty>, {}, kept},
    {"autoresizesArchivedViewToFullSize", attributeOf<BoolProperty>, {}, kept},
    {"interfaceStyle", attributeOf<NonEncodableAttributeProperty>},
    {"automaticallyAdjustsScrollViewInsets", attributeOf<BoolProperty>},
    {"title", attributeOf<StringProperty>},
    {"modalPresentationStyle", attributeOf<ModalPresentationStyleProperty>},
    {"modalTransitionStyle", attributeOf<ModalTransitionStyleProperty>},
    {"definesPresentationContext", attributeOf<BoolProperty>},
    {"extendedLayoutIncludesOpaqueBars", attributeOf<BoolProperty>},
    {"hidesBottomBarWhenPushed", attributeOf<BoolProperty>},
    {"providesPresentationContextTransitionStyle", attributeOf<BoolProperty>},
    {"wantsFullScreenLayout", attributeOf<BoolProperty>},
    {"showSeguePresentationStyle", attributeOf<EnumerationProperty>, {}, kept, &segueStyleTable},
};

constexpr ElementMaker unread = makeElementOf<NonProcessibleElement>;

// Children read and never written, and Interface Builder's simulated metrics and values, accepted unread.
constexpr ChildRow keptChildren[] = {
    {"layoutGuides", makeElementOf<LayoutGuidesElement>},
    {"freeformSimulatedSizeMetrics", makeElementOf<FreeformSimulatedSizeMetricsElement>},
    {"nil", makeElementOf<NilElement>},
    {"simulatedNavigationBarMetrics", unread},
    {"simulatedTabBarMetrics", unread},
    {"simulatedToolbarMetrics", unread},
    {"modalPageSheetSimulatedSizeMetrics", unread},
    {"simulatedStatusBarMetrics", unread},
    {"modalFormSheetSimulatedSizeMetrics", unread},
    {"splitViewDetailSimulatedSizeMetrics", unread},
    {"splitViewMasterSimulatedSizeMetrics", unread},
    {"value", unread},
};

// Puts the property in the field and returns the same object, so a trait or expression that
// didProcess changes through the field also changes the property handed to the caller. It assigns
// the field directly and does not go through the virtual setters.
template <class T>
std::shared_ptr<T> stored(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    field = std::move(property);
    return field;
}

}  // namespace

// The three identifier attributes are handled by hand because didProcess needs them again by
// field. Other names go to the table, and a name without a row goes to ObjectElement.
std::shared_ptr<Property> GenericControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "storyboardIdentifier") {
        auto property = std::make_shared<StringProperty>(*this, value, attribute);
        // Off by default, since a view controller has no storyboard identifier to assign in code.
        // didProcess turns the trait on again when the value serves as the restoration identifier.
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        return stored(storyboardIdentifier_, std::move(property));
    }
    // Stays encodable here; didProcess silences it only when the storyboard identifier takes its
    // place.
    if (name == "restorationIdentifier")
        return stored(restorationIdentifier_, std::make_shared<StringProperty>(*this, value, attribute));
    if (name == "useStoryboardIdentifierAsRestorationIdentifier") {
        auto property = std::make_shared<BoolProperty>(*this, value, attribute);
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        return stored(useStoryboardIdentifierAsRestorationIdentifier_, std::move(property));
    }
    auto property = propertyFromTable(attributeRows, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    // The row for this name has no trait edits, so the deprecated mark is added once the property
    // exists.
    if (name == "wantsFullScreenLayout")
        setTrait(*property, PropertyTraits::isDeprecatedProperty, true);
    return property;
}

std::shared_ptr<Property> GenericControllerElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto size = freeformSizeProperty(node, key, *this))
        return size;
    return ObjectElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Property> GenericControllerElement::propertyForNode(const NodeRef& node)
{
    if (auto point = pointProperty(node, *this))
        return point;
    return ObjectElement::propertyForNode(node);
}

std::shared_ptr<Element> GenericControllerElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "navigationItem") {
        // Goes through the virtual setter so that a subclass can react to the item. An override
        // must still fill the field, because the field is what is returned. A second
        // "navigationItem" child replaces the first one there.
        setNavigationItem(makeElement<NavigationItemElement>(node, context()));
        return navigationItem_;
    }
    if (tag == "tabBarItem") {
        setTabBarItem(makeElement<TabBarItemElement>(node, context()));
        return tabBarItem_;
    }
    if (tag == "toolbarItems")
        return makeElement<ToolbarItemsElement>(node, context());
    // Tried after the tags that have a field or a holder of their own; a tag missing from the
    // table too is left to ObjectElement.
    if (auto kept = elementFromTable(keptChildren, node, context()))
        return kept;
    return ObjectElement::elementForNode(node);
}

void GenericControllerElement::didProcess()
{
    // The base goes first, so the trait changes below are made on top of whatever it sets.
    ObjectElement::didProcess();
    for (const auto& item : {navigationItem_, tabBarItem_}) {
        if (!item)
            continue;
        auto traits = item->traits();
        // UIViewController already has both members. With this trait left on, the item would be
        // declared as a new variable beside the framework's own.
        traits.remove(ElementTraits::definesVariable);
        item->setTraits(traits);
    }
    setTraits(traits() | ElementTraits::definesFileUnit);

    // The substitution needs an identifier to copy and a flag that is present and true. The null
    // checks come first, so boolValue is not called on a missing flag.
    const bool usesStoryboardIdentifier = storyboardIdentifier_ && useStoryboardIdentifierAsRestorationIdentifier_ &&
                                          useStoryboardIdentifierAsRestorationIdentifier_->boolValue();
    if (!usesStoryboardIdentifier)
        return;
    // Silenced so that restorationIdentifier is not assigned twice, with two possibly different
    // values.
    if (restorationIdentifier_)
        clearTrait(*restorationIdentifier_, PropertyTraits::isEncodableProperty);
    setTrait(*storyboardIdentifier_, PropertyTraits::isEncodableProperty, true);
    // Redirects the assignment while the value stays the same. With storyboardIdentifier "Login",
    // restorationIdentifier "Old" and the flag true, the controller gets restorationIdentifier =
    // "Login" and "Old" is not written.
    storyboardIdentifier_->setExpression(Property::Expression::property("restorationIdentifier"));
}

void GenericControllerElement::prepare(FileUnitContext& context)
{
    // The names are set before the base prepares, so they are already in place for anything it
    // does with the items. A missing item is skipped.
    if (navigationItem_)
        navigationItem_->setVariable(Variable::navigationItem());
    if (tabBarItem_)
        tabBarItem_->setVariable(Variable::value("tabBarItem"));
    ObjectElement::prepare(context);
}

std::vector<std::shared_ptr<ConstructorType>> GenericControllerElement::makeConstructors(const EncodingContext& context)
{
    auto controller = std::make_shared<ViewControllerConstructor>(Constructor::Configuration::custom, context);
    // The trait is read when the constructors are made, so it has to be settled on the element
    // before this call.
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    return {controller, coding};
}

std::shared_ptr<ElementEncoderType> GenericControllerElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this requires that a shared_ptr already owns the element, so this cannot be
    // called on one built on the stack or from a constructor. The cast is needed because the
    // pointer comes back as a base type.
    return std::make_shared<GenericControllerElementEncoder>(
        std::static_pointer_cast<GenericControllerElement>(shared_from_this()), context);
}

GenericControllerElementEncoder::GenericControllerElementEncoder(std::shared_ptr<GenericControllerElement> element,
                                                                 GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

std::vector<std::shared_ptr<ConstructorType>> GenericControllerElementEncoder::constructors()
{
    // The call is virtual on the element, so a controller that overrides makeConstructors changes
    // its initializers without needing a new constructors() in its encoder.
    return element()->makeConstructors(context().settings());
}

void GenericControllerElement::sortInto(TopLevelObjectLists& lists)
{
    // The list shares ownership of the element with its other holders.
    lists.viewControllers.push_back(std::static_pointer_cast<GenericControllerElement>(shared_from_this()));
}

}  // namespace ondrix
