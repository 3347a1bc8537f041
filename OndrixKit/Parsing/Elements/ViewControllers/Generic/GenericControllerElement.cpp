#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

#include "OndrixKit/Generation/Constructors/CodingConstructor.h"
#include "OndrixKit/Generation/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Generation/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Base/NilElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/FreeformSizeProperty.h"
#include "OndrixKit/Parsing/Properties/Enumeration/EnumerationProperty.h"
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
        if (node->tag().name() == "barButtonItem")
            return makeElement<ObjectElement>(node, context());  // BarButtonItemElement
        return NonEncodableElement::elementForNode(node);
    }
};

// The property kinds of the plain rows of the attribute table.
enum class Made { text, flag, kept };

// An attribute whose property needs only its row: the kind and whether it is written.
struct AttributeRow {
    std::string_view attribute;
    Made made;
    bool isEncodable;
};

constexpr std::array<AttributeRow, 10> attributeRows{{
    {"sceneMemberID", Made::text, false},
    {"autoresizesArchivedViewToFullSize", Made::flag, false},
    {"interfaceStyle", Made::kept, false},
    {"automaticallyAdjustsScrollViewInsets", Made::flag, true},
    {"title", Made::text, true},
    {"definesPresentationContext", Made::flag, true},
    {"extendedLayoutIncludesOpaqueBars", Made::flag, true},
    {"hidesBottomBarWhenPushed", Made::flag, true},
    {"providesPresentationContextTransitionStyle", Made::flag, true},
    {"wantsFullScreenLayout", Made::flag, true},
}};

std::shared_ptr<Property> madeFrom(const AttributeRow& row, const Element& element, const AttributeType& attribute,
                                   const std::string& value)
{
    std::shared_ptr<Property> property;
    switch (row.made) {
    case Made::text:
        property = std::make_shared<StringProperty>(element, value, attribute);
        break;
    case Made::flag:
        property = std::make_shared<BoolProperty>(element, value, attribute);
        break;
    case Made::kept:
        return std::make_shared<NonEncodableAttributeProperty>(element, value, attribute);
    }
    if (!row.isEncodable)
        clearTrait(*property, PropertyTraits::isEncodableProperty);
    return property;
}

constexpr ElementMaker unread = makeElementOf<NonProcessibleElement>;

// Children read and never written, and Interface Builder's simulated metrics and values, accepted unread.
constexpr KeptChildRow keptChildren[] = {
    {"layoutGuides", makeElementOf<NonEncodableElement>},  // LayoutGuidesElement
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

template <class T>
std::shared_ptr<T> stored(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    field = std::move(property);
    return field;
}

}  // namespace

std::shared_ptr<Property> GenericControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "storyboardIdentifier") {
        auto property = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        return stored(storyboardIdentifier_, std::move(property));
    }
    if (name == "restorationIdentifier")
        return stored(restorationIdentifier_, std::make_shared<StringProperty>(*this, value, attribute));
    if (name == "useStoryboardIdentifierAsRestorationIdentifier") {
        auto property = std::make_shared<BoolProperty>(*this, value, attribute);
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        return stored(useStoryboardIdentifierAsRestorationIdentifier_, std::move(property));
    }
    if (name == "modalPresentationStyle")
        return std::make_shared<ModalPresentationStyleProperty>(*this, value, attribute);
    if (name == "modalTransitionStyle")
        return std::make_shared<ModalTransitionStyleProperty>(*this, value, attribute);
    if (name == "showSeguePresentationStyle") {
        auto property = std::make_shared<EnumerationProperty>(*this, value, attribute);
        clearTrait(*property, PropertyTraits::isEncodableProperty);
        if (value == "single")
            property->setEnumerationValue("single");
        else
            property->addProcessingError(OndrixError::Kind::UnableToEncodeEnumeration{attribute, value},
                                         std::string(controllerFile), 124);
        return property;
    }
    const auto row = std::ranges::find(attributeRows, name, &AttributeRow::attribute);
    if (row == attributeRows.end())
        return ObjectElement::propertyForAttribute(attribute, value);
    auto property = madeFrom(*row, *this, attribute, value);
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
        setNavigationItem(makeElement<ObjectElement>(node, context()));  // NavigationItemElement
        return navigationItem_;
    }
    if (tag == "tabBarItem") {
        setTabBarItem(makeElement<ObjectElement>(node, context()));  // TabBarItemElement
        return tabBarItem_;
    }
    if (tag == "toolbarItems")
        return makeElement<ToolbarItemsElement>(node, context());
    if (auto kept = keptChildElement(keptChildren, node, context()))
        return kept;
    return ObjectElement::elementForNode(node);
}

void GenericControllerElement::didProcess()
{
    ObjectElement::didProcess();
    for (const auto& item : {navigationItem_, tabBarItem_}) {
        if (!item)
            continue;
        auto traits = item->traits();
        traits.remove(ElementTraits::definesVariable);
        item->setTraits(traits);
    }
    setTraits(traits() | ElementTraits::definesFileUnit);

    const bool usesStoryboardIdentifier = storyboardIdentifier_ && useStoryboardIdentifierAsRestorationIdentifier_ &&
                                          useStoryboardIdentifierAsRestorationIdentifier_->boolValue();
    if (!usesStoryboardIdentifier)
        return;
    if (restorationIdentifier_)
        clearTrait(*restorationIdentifier_, PropertyTraits::isEncodableProperty);
    setTrait(*storyboardIdentifier_, PropertyTraits::isEncodableProperty, true);
    storyboardIdentifier_->setExpression(Property::Expression::property("restorationIdentifier"));
}

void GenericControllerElement::prepare(FileUnitContext& context)
{
    if (navigationItem_)
        navigationItem_->setVariable(Variable::navigationItem());
    if (tabBarItem_)
        tabBarItem_->setVariable(Variable::value("tabBarItem"));
    ObjectElement::prepare(context);
}

std::vector<std::shared_ptr<ConstructorType>> GenericControllerElement::makeConstructors(const EncodingContext& context)
{
    auto controller = std::make_shared<ViewControllerConstructor>(Constructor::Configuration::custom, context);
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    return {controller, coding};
}

std::shared_ptr<ElementEncoderType> GenericControllerElement::makeElementEncoder(GeneratorContext& context)
{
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
    return element()->makeConstructors(context().settings());
}

}  // namespace ondrix
