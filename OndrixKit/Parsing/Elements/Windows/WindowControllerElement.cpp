/*
 * Parses a window controller with its window and produces the class generated for it. The window
 * found among the child nodes is kept in the element and shared by two later steps: prepare may
 * rename and register it, and makeConstructors writes its variable name into the assignment.
 * prepare has to run before makeConstructors, or the assignment would use the name from before the
 * renaming. The encoder only passes the element's constructors on.
 */
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerElement.h"

#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array segueStyles = {Row{"single", "single"}};
constexpr EnumerationProperty::Table segueStyleTable{segueStyles,
                                                     "OndrixKit/Parsing/Elements/Windows/WindowControllerElement", 40,
                                                     EnumerationProperty::Miss::unableToEncodeEnumeration};

// The segue style is looked up in its value table, but its encodable trait is cleared; the other
// two rows use a property type that is not encodable.
constexpr AttributeRow attributes[] = {
    {"sceneMemberID", attributeOf<NonEncodableAttributeProperty>},
    {"storyboardIdentifier", attributeOf<NonEncodableAttributeProperty>},
    {"showSeguePresentationStyle", attributeOf<EnumerationProperty>, "showSeguePresentationStyle",
     {.clearsEncodable = true}, &segueStyleTable},
};

}  // namespace

std::shared_ptr<Element> WindowControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "window")
        return ObjectElement::elementForNode(node);
    // Kept as well as returned, since later steps need the window; a second window node would
    // replace the first here.
    window_ = makeElement<AKWindowElement>(node, context());
    return window_;
}

std::shared_ptr<Property> WindowControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::vector<std::shared_ptr<ConstructorType>> WindowControllerElement::makeConstructors(const EncodingContext& context)
{
    auto controller = std::make_shared<WindowControllerConstructor>(context, window_);
    // Without a window the initialiser is still generated, just without the assignment. With the
    // window renamed to customWindow, the statement reads window = customWindow.
    if (window_) {
        controller->addStatement(
            SourceIdentity::make(window_->nodeID(), std::nullopt,
                                 SourceCode::expand("[*] = [*]", {SourceCode::propertyName("window"),
                                                                  SourceCode::variableName(window_->variable().text())})),
            false);
    }
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    return {controller, coding};
}

void WindowControllerElement::prepare(FileUnitContext& context)
{
    ObjectElement::prepare(context);
    // A window whose variable is not the standard one keeps its name and is not registered here.
    if (!window_ || !(window_->variable() == Variable::window()))
        return;
    window_->setDefaultVariableName(window_->customizedVariableID());
    context.registerElement(window_);
}

std::shared_ptr<ElementEncoderType> WindowControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<WindowControllerElementEncoder>(
        std::static_pointer_cast<WindowControllerElement>(shared_from_this()), context);
}

void WindowControllerElement::didProcess()
{
    ObjectElement::didProcess();
    setTraits(traits() | ElementTraits::definesFileUnit);
}

WindowControllerElementEncoder::WindowControllerElementEncoder(std::shared_ptr<WindowControllerElement> controller,
                                                               GeneratorContext& context)
    : ObjectElementEncoder(std::move(controller), context)
{
}

// The root trait is not tested, so a controller nested in a document gets its constructors too.
std::vector<std::shared_ptr<ConstructorType>> WindowControllerElementEncoder::constructors()
{
    return element()->makeConstructors(context().settings());
}

}  // namespace ondrix
