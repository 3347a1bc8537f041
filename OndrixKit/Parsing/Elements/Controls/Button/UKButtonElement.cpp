/*
 * Turns a UIKit button node into properties and child elements, then writes its initializer and
 * menu assignment. Attributes, keyed nodes and child nodes are first looked up in constant tables;
 * unmatched attributes and children go on to the control base, unmatched keyed nodes to the shared
 * maker. The button type is not an assignment: its property is parsed here and read back by the
 * initializer. The menu is likewise stored when its node is met and read by the element encoder,
 * so child nodes have to be parsed before encoding starts.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/UKButtonElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonConfigurationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/StateElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view buttonFile = "OndrixKit/Parsing/Elements/Controls/Button/UKButtonElement";

using Row = EnumerationProperty::Row;

// Each word doubles as the Swift case name, so a type whose case is spelled differently cannot
// simply be added to this list.
constexpr std::array<std::string_view, 8> buttonTypes = {
    "roundedRect", "system", "detailDisclosure", "infoLight", "infoDark", "contactAdd", "close", "plain",
};

constexpr std::array roles = {Row{"primary", "primary"}, Row{"cancel", "cancel"}, Row{"destructive", "destructive"}};
constexpr EnumerationProperty::Table roleTable{roles, buttonFile, 30};
constexpr std::array behavioralStyles = {Row{"pad", "pad"}, Row{"mac", "mac"}};
constexpr EnumerationProperty::Table behavioralStyleTable{behavioralStyles, buttonFile, 32};

// Touch highlighting does not exist on tvOS.
bool isAppleTV(const Element& element, const std::string&)
{
    return element.context()->runtime() == TargetRuntime::tvOS;
}

// The third column is filled where the Swift name differs from the attribute, as springLoaded
// becomes isSpringLoaded. hasAttributedTitle is listed although it is not encoded: the match keeps
// it from being passed on to the control base.
constexpr AttributeRow buttonRows[] = {
    {"buttonType", attributeOf<ButtonTypeProperty>},
    {"lineBreakMode", attributeOf<ButtonLineBreakModeProperty>},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
    {"pointerInteraction", attributeOf<BoolProperty>, "isPointerInteractionEnabled", {}, nullptr, std::nullopt,
     AvailabilitySpec::iOS_13_4},
    {"changesSelectionAsPrimaryAction", attributeOf<BoolProperty>, {}, {}, nullptr, std::nullopt,
     AvailabilitySpec::iOS_15_0},
    {"adjustsImageSizeForAccessibilityContentSizeCategory", attributeOf<BoolProperty>},
    {"adjustsImageWhenHighlighted", attributeOf<BoolProperty>},
    {"adjustsImageWhenDisabled", attributeOf<BoolProperty>},
    {"reversesTitleShadowWhenHighlighted", attributeOf<BoolProperty>},
    {"showsTouchWhenHighlighted", attributeOf<BoolProperty>, {}, {.clearsEncodableWhen = isAppleTV}},
    {"hasAttributedTitle", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"role", attributeOf<EnumerationProperty>, {}, {}, &roleTable, std::nullopt, AvailabilitySpec::iOS_14_0},
    {"preferredBehavioralStyle", attributeOf<EnumerationProperty>, {}, {}, &behavioralStyleTable, std::nullopt,
     AvailabilitySpec::iOS_15_0},
};


// A row is found by the node's tag and its key together: the three insets share one tag and differ
// by key alone.
constexpr KeyedRow buttonKeyedRows[] = {
    {"inset", "titleEdgeInsets", keyedOf<InsetProperty>},
    {"inset", "contentEdgeInsets", keyedOf<InsetProperty>},
    {"inset", "imageEdgeInsets", keyedOf<InsetProperty>},
    {"size", "titleShadowOffset", keyedOf<SizeProperty>, {}, {.setsDeprecated = true}},
    {"fontDescription", "fontDescription", keyedOf<ButtonFontDescriptionProperty>},
};

// Separate from the button's own rows, so that a variation takes the title font without also
// taking the insets and the shadow offset.
constexpr KeyedRow titleFontRows[] = {
    {"fontDescription", "fontDescription", keyedOf<ButtonFontDescriptionProperty>},
};

// The menu child has no row because elementForNode must also keep a pointer to it.
constexpr ChildRow buttonChildren[] = {
    {"state", makeElementOf<StateElement>},
    {"variation", makeElementOf<ButtonVariationElement>},
    {"buttonConfiguration", makeElementOf<ButtonConfigurationElement>},
};

}  // namespace

ButtonTypeProperty::ButtonTypeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Done before the search so that it holds for accepted and refused words alike: UIKit takes
    // the type at creation, and buttonType is read-only afterwards.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
    for (const std::string_view type : buttonTypes) {
        // The parameter was moved into the base, so the word has to be read back through
        // this->value().
        if (type != this->value())
            continue;
        setEnumerationValue(std::string(type));
        if (type == "roundedRect")
            setTrait(*this, PropertyTraits::isDeprecatedProperty, true);
        return;
    }
    // Reached only when no word matched. This constructor has then set no enumeration value, and
    // ButtonInitializer::id takes an empty one as a refused type.
    addProcessingError(OndrixError::Kind::UnknownValueForAttribute{simpleTypeName<ButtonTypeProperty>(), attribute,
                                                                   this->value(), element.node()},
                       std::string(buttonFile), 120);
}

SourceCode ButtonLineBreakModeProperty::statement(const EncodingContext& context)
{
    // titleLabel is optional in UIKit, hence the optional chaining.
    return SourceCode::expand("[*]?.[*] = [*]", {SourceCode::variableName("titleLabel"),
                                                 SourceCode::propertyName("lineBreakMode"), value(context)});
}

std::vector<SourceCode> ButtonFontDescriptionProperty::statements(const EncodingContext& context)
{
    const auto font = value(context);
    // An empty font would leave an assignment without a right-hand side, so no statement is
    // returned.
    if (font.isEmpty())
        return {};
    return {SourceCode::expand("[*]?.[*] = [*]",
                               {SourceCode::variableName("titleLabel"), SourceCode::propertyName("font"), font})};
}

namespace UK {

std::shared_ptr<Property> ButtonElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(buttonRows, *this, attribute, value);
    if (!property)
        return UKControlElement::propertyForAttribute(attribute, value);
    // The cast gives null for the other rows' properties, and the truncation test is then skipped.
    // ButtonLineBreakModeProperty derives from the class asked for and so passes.
    if (const auto* lineBreak = modelCast<const LineBreakModeProperty>(property.get());
        lineBreak && lineBreak->isTailTruncation())
        setTrait(*property, PropertyTraits::isDefaultProperty, true);
    return property;
}

std::shared_ptr<Property> ButtonElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The table goes first so that fontDescription gets the button's own class, which assigns
    // through titleLabel.
    if (auto property = propertyFromTable(buttonKeyedRows, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> ButtonElement::elementForNode(const NodeRef& node)
{
    if (auto child = elementFromTable(buttonChildren, node, context()))
        return child;
    if (node->tag().name() == "menu") {
        // Kept for the encoder and also returned as a child, so both refer to one object. A second
        // menu node would replace the first one here.
        menu_ = makeElement<UIKitMenuElement>(node, context());
        return menu_;
    }
    return UKControlElement::elementForNode(node);
}

void ButtonElement::didProcess()
{
    // The base runs first because the two setters must have the last word on class and type.
    UKControlElement::didProcess();
    setSuperClass("UIButton");
    setTypeID("Button");
}

std::shared_ptr<InitializerType> ButtonElement::makeInitializer(const EncodingContext& context)
{
    // shared_from_this needs an element already owned by a shared_ptr, so this cannot be called
    // during construction.
    return std::make_shared<ButtonInitializer>(std::static_pointer_cast<ButtonElement>(shared_from_this()), context);
}

std::shared_ptr<ElementEncoderType> ButtonElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<UIKitButtonElementEncoder>(std::static_pointer_cast<ButtonElement>(shared_from_this()),
                                                       context);
}

}  // namespace UK

ButtonInitializer::ButtonInitializer(std::shared_ptr<UK::ButtonElement> element, const EncodingContext& context)
    : ObjectInitializer(std::move(element), context)
{
}

// There are three outcomes. Without a type property the case is custom and the line unmarked. With
// an accepted word such as system, the case is that word. With a refused word the property exists
// but its enumeration value is empty, so the case stays custom and the line is marked.
SourceIdentityPtr ButtonInitializer::id() const
{
    const auto type = element()->propertyFor<ButtonTypeProperty>();
    std::string caseName = "custom";
    bool isRefused = false;
    if (type && !type->enumerationValue().empty())
        caseName = type->enumerationValue();
    else if (type)
        isRefused = true;

    const auto [name, isCustom] = className();
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    auto line = SourceIdentity::make(
        nodeID(), type ? std::optional<std::string>(type->name()) : std::nullopt,
        SourceCode::expand("[*]([*]: [*])", {nameCode, SourceCode::argumentLabel("type"),
                                             SourceCode::enumerationValue(std::move(caseName))}));
    line->setHasErrors(isRefused);
    return line;
}

UIKitButtonElementEncoder::UIKitButtonElementEncoder(std::shared_ptr<UK::ButtonElement> element,
                                                     GeneratorContext& context)
    : UKControlElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> UIKitButtonElementEncoder::extraStatements()
{
    auto statements = UKControlElementEncoder::extraStatements();
    const auto button = elementAs<UK::ButtonElement>();
    // Null when no menu was parsed or set; the button then gets no menu line.
    if (const auto& menu = button->menu())
        statements.push_back(menuAssignment(*button, *menu));
    return statements;
}

CodeUnitPtr menuAssignment(const Element& owner, const Element& menu)
{
    // The right side is the menu's variable, so a variable named fileMenu gives the text menu =
    // fileMenu.
    auto line = SourceIdentity::make(owner.nodeID(), std::nullopt,
                                     SourceCode::expand("[*] = [*]", {SourceCode::propertyName("menu"),
                                                                      SourceCode::variableName(menu.variable().text())}));
    auto availability = std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
    return std::make_shared<AvailabilityCodeUnit>(std::move(line), std::move(availability));
}

std::shared_ptr<Property> ButtonVariationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The base is asked only when the node is not the title font.
    if (auto font = propertyFromTable(titleFontRows, *this, node, key))
        return font;
    return ViewVariationElement::propertyForKeyedNode(node, key);
}

}  // namespace ondrix
