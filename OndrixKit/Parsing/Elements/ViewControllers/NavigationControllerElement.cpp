/*
 * Extends the UIKit controller with the bar flags, the two bars and a longer list of initializers.
 * Attributes and children that belong to the navigation controller are taken first, and the rest
 * go to UKGenericControllerElement. The bars are stored in fields while the node is read, and
 * prepare later ties them to the controller's existing members. The encoder adds no logic, since
 * its base already asks the element for the constructors.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/NavigationControllerElement.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/NavigationControllerConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/ToolBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConvenienceConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// No defaults: every flag present is written.
constexpr AttributeRow navigationRows[] = {
    {"hidesBarsOnSwipe", attributeOf<BoolProperty>},
    {"hidesBarsOnTap", attributeOf<BoolProperty>},
    {"hidesBarsWhenKeyboardAppears", attributeOf<BoolProperty>},
    {"hidesBarsWhenVerticallyCompact", attributeOf<BoolProperty>},
    {"navigationBarHidden", attributeOf<BoolProperty>, "isNavigationBarHidden"},
    {"toolbarHidden", attributeOf<BoolProperty>, "isToolbarHidden"},
};

// For bars that UINavigationController creates itself: the generated code must configure those
// objects through the given member name and not build new views.
void adoptBar(ViewElement& bar, std::string name)
{
    UK::adoptOwnedView(bar, false);
    bar.setVariable(Variable::value(std::move(name)));
}

}  // namespace

std::shared_ptr<Property> NavigationControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                            const std::string& value)
{
    // Two rows carry a Swift name that differs from the attribute, so "navigationBarHidden" is
    // written as isNavigationBarHidden.
    if (auto property = propertyFromTable(navigationRows, *this, attribute, value))
        return property;
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> NavigationControllerElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "navigationBar") {
        // The field is replaced by each further "navigationBar" node, so prepare adopts only the
        // last one.
        setNavigationBar(makeElement<NavigationBarElement>(node, context()));
        return navigationBar_;
    }
    if (tag == "toolbar") {
        setToolbar(makeElement<ToolBarElement>(node, context()));
        return toolbar_;
    }
    return UKGenericControllerElement::elementForNode(node);
}

void NavigationControllerElement::prepare(FileUnitContext& context)
{
    // The base prepares first, so the variables given to the bars below are the last word on their
    // names.
    UKGenericControllerElement::prepare(context);
    if (navigationBar_)
        adoptBar(*navigationBar_, "navigationBar");
    if (toolbar_)
        adoptBar(*toolbar_, "toolbar");
}

std::vector<std::shared_ptr<ConstructorType>> NavigationControllerElement::makeConstructors(
    const EncodingContext& context)
{
    // Replaces the generic list and does not extend it. A Swift class that declares a designated
    // initializer no longer inherits the others, so those the controller is to offer have to be
    // listed here together.
    return {
        std::make_shared<ConvenienceViewControllerConstructor>(context, AccessLevel::internal),
        std::make_shared<NavigationViewControllerConstructor>(Constructor::Configuration::overridden, context),
        std::make_shared<NavigationControllerConstructor>(context),
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer)),
    };
}

std::shared_ptr<ElementEncoderType> NavigationControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<NavigationControllerElementEncoder>(
        std::static_pointer_cast<NavigationControllerElement>(shared_from_this()), context);
}

NavigationControllerElementEncoder::NavigationControllerElementEncoder(
    std::shared_ptr<NavigationControllerElement> element, GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

}  // namespace ondrix
