/*
 * Reads an AppKit toolbar with its allowed and default item lists, and writes a root toolbar as a
 * class that acts as its own delegate. Entries of the default list only refer to allowed items, so
 * defaultItems() resolves them against allowedItems(). The encoder and adoptedProtocols() both
 * test allowedItems() for emptiness, which keeps the delegate assignment from appearing without
 * its protocol. The two identifier attributes are stored as they are read and end up in the
 * constructor, not in assignments.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement.h"

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/MethodTpl.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <algorithm>
#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Gives "[NSToolbarItem.Identifier]", the return type of both identifier list methods.
SourceCode identifiersType()
{
    return SourceCode::expand("[[*].[*]]", {SourceCode::systemClassName("NSToolbarItem"),
                                            SourceCode::systemClassName("Identifier")});
}

// Gives "_ toolbar: NSToolbar", the first parameter of all three delegate methods.
SourceCode toolbarParameter()
{
    return SourceCode::expand("_ [*]: [*]", {SourceCode::parameterName("toolbar"), SourceCode::systemClassName("NSToolbar")});
}

SourceCode returned(SourceCode value)
{
    return SourceCode::keyword("return") + SourceCode::space() + value;
}

// "[a, b]" of the pieces.
SourceCode arrayOf(const std::vector<SourceCode>& elements)
{
    auto code = SourceCode::leftSquareBracket();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        // The separator goes before each element but the first, so nothing trails at the end and
        // an empty list gives "[]".
        if (index)
            code += SourceCode::comma() + SourceCode::space();
        code += elements[index];
    }
    return code + SourceCode::rightSquareBracket();
}

// For an item whose variable is "item1" this gives "item1.itemIdentifier". Reading the identifier
// from the item saves repeating its text in the delegate methods.
SourceCode identifierOf(const NSToolbarItemElement& item)
{
    return SourceCode::expand("[*].[*]", {item.variable().code(), SourceCode::propertyName("itemIdentifier")});
}

// The body is a bare expression; "return" is put before it here, so callers must not include it.
// The method consists of that single statement, filed under the given node ID.
MethodTplPtr delegateMethod(std::string name, SourceCode arguments, SourceCode returnType, SourceCode body,
                            const std::string& nodeID)
{
    auto method = std::make_shared<MethodTpl>(std::move(name), std::move(arguments), AccessLevel::internal);
    method->setReturnType(std::move(returnType));
    method->statementsTop().push_back(std::make_shared<CodeUnit>(SourceIdentity::make(nodeID, returned(std::move(body)))));
    return method;
}

class ToolbarEncoder : public ObjectElementEncoder {
public:
    using ObjectElementEncoder::ObjectElementEncoder;

    // A toolbar shows the items its delegate gives; the items themselves cannot be inserted. The class is
    // its own delegate: the allowed items are the document's, and its default items, in the document's
    // order, are what the toolbar shows.
    void encode() override
    {
        ObjectElementEncoder::encode();
        const auto toolbar = elementAs<NSToolbarElement>();
        // "delegate = self" and the delegate methods need a class that is the toolbar itself, and
        // only a root toolbar has one.
        if (!toolbar->traits().contains(ElementTraits::isRoot))
            return;
        const auto allowed = toolbar->allowedItems();
        // Matches adoptedProtocols(), which is empty in the same case. Assigning self as the
        // delegate without the protocol would not compile.
        if (allowed.empty())
            return;
        const auto& nodeID = toolbar->nodeID();
        context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(
            nodeID, SourceCode::expand("[*] = [*]", {SourceCode::propertyName("delegate"), SourceCode::keyword("self")})))});

        std::vector<SourceCode> allowedIdentifiers;
        std::vector<SourceCode> items;
        // One pass fills both lists in the same order: the identifiers for the allowed method, the
        // item variables for the lookup.
        for (const auto& item : allowed) {
            allowedIdentifiers.push_back(identifierOf(*item));
            items.push_back(item->variable().code());
        }
        std::vector<SourceCode> defaultIdentifiers;
        // This list may be empty although there are allowed items; the default method then returns
        // "[]".
        for (const auto& item : toolbar->defaultItems())
            defaultIdentifiers.push_back(identifierOf(*item));

        const auto itemType = SourceCode::systemClassName("NSToolbarItem");
        // Continues the first parameter with ", itemForItemIdentifier itemIdentifier:
        // NSToolbarItem.Identifier, willBeInsertedIntoToolbar flag: Bool". Labels and order must
        // match AppKit's protocol, or the toolbar would never call the method.
        const auto arguments = toolbarParameter() + SourceCode::expand(
            ", [*] [*]: [*].[*], [*] [*]: [*]",
            {SourceCode::argumentLabel("itemForItemIdentifier"), SourceCode::parameterName("itemIdentifier"), itemType,
             SourceCode::systemClassName("Identifier"), SourceCode::argumentLabel("willBeInsertedIntoToolbar"),
             SourceCode::parameterName("flag"), SourceCode::systemClassName("Bool")});
        // For items a and b this gives "[a, b].first { $0.itemIdentifier == itemIdentifier }".
        // Swift's first returns nil when nothing matches, which is why the method's return type is
        // optional.
        const auto lookup = arrayOf(items) + SourceCode::dot() + SourceCode::methodName("first") + SourceCode::space() +
                            SourceCode::leftCurlyBracket() + SourceCode::space() + SourceCode::parameterName("$0") +
                            SourceCode::dot() + SourceCode::propertyName("itemIdentifier") + SourceCode::whitespace(" == ") +
                            SourceCode::parameterName("itemIdentifier") + SourceCode::space() +
                            SourceCode::rightCurlyBracket();
        // The names are those of the AppKit delegate protocol and cannot be changed freely. The
        // third is plainly "toolbar"; its argument labels are what set it apart.
        context().addMethods({
            delegateMethod("toolbarAllowedItemIdentifiers", toolbarParameter(), identifiersType(),
                           arrayOf(allowedIdentifiers), nodeID),
            delegateMethod("toolbarDefaultItemIdentifiers", toolbarParameter(), identifiersType(),
                           arrayOf(defaultIdentifiers), nodeID),
            delegateMethod("toolbar", arguments, SourceCode::expand("[*]?", {itemType}), lookup, nodeID),
        });
    }

    std::vector<std::shared_ptr<ConstructorType>> constructors() override
    {
        // Only a root toolbar is written as a class of its own, so others need no constructors.
        if (!element()->traits().contains(ElementTraits::isRoot))
            return {};
        return element()->makeConstructors(context().settings());
    }
};

constexpr std::string_view toolbarFile = "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement";

constexpr std::array sizeModes = {Row{"small", "small"}, Row{"regular", "regular"}};
constexpr std::array displayModes = {Row{"iconAndLabel", "iconAndLabel"}, Row{"labelOnly", "labelOnly"},
                                     Row{"iconOnly", "iconOnly"}};
constexpr EnumerationProperty::Table sizeModeTable{sizeModes, toolbarFile, 72,
                                                   EnumerationProperty::Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table displayModeTable{displayModes, toolbarFile, 80,
                                                      EnumerationProperty::Miss::unableToEncodeEnumeration};

// For attributes that are kept for later use but not written as assignments.
constexpr TraitEdits kept{.clearsEncodable = true};

// "prefersToBeShown" is written as isVisible, the toolbar's AppKit property. The identifier rows
// use the kept edits because makeConstructors() passes the identifier on, and AppKit does not let
// it be set afterwards.
constexpr AttributeRow attributes[] = {
    {"autosavesConfiguration", attributeOf<BoolProperty>},
    {"showsBaselineSeparator", attributeOf<BoolProperty>},
    {"allowsUserCustomization", attributeOf<BoolProperty>},
    {"prefersToBeShown", attributeOf<BoolProperty>, "isVisible"},
    {"implicitIdentifier", attributeOf<StringProperty>, {}, kept},
    {"explicitIdentifier", attributeOf<StringProperty>, {}, kept},
    {"sizeMode", attributeOf<EnumerationProperty>, {}, {}, &sizeModeTable},
    {"displayMode", attributeOf<EnumerationProperty>, {}, {}, &displayModeTable},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

// Shared by both lists, so allowed items and the references to them are the same element type.
// Other tags give null.
std::shared_ptr<Element> toolbarItem(const Element::NodeRef& node, const Element::ContextRef& context)
{
    if (node->tag().name() != "toolbarItem")
        return nullptr;
    return makeElement<NSToolbarItemElement>(node, context);
}

}  // namespace

std::shared_ptr<Element> NSToolbarElement::AllowedToolbarItemsElement::elementForNode(const NodeRef& node)
{
    return toolbarItem(node, context());
}

std::shared_ptr<Element> NSToolbarElement::DefaultToolbarItemsElement::elementForNode(const NodeRef& node)
{
    return toolbarItem(node, context());
}

std::shared_ptr<Property> NSToolbarElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    // The casts below rely on both identifier rows making a StringProperty; changing the type in
    // the table means changing it here as well.
    const std::string& name = attribute.attributeName();
    if (name == "implicitIdentifier")
        implicitIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "explicitIdentifier")
        explicitIdentifier_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<Property> NSToolbarElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> NSToolbarElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "allowedToolbarItems")
        return makeElement<AllowedToolbarItemsElement>(node, context());
    if (tag == "defaultToolbarItems")
        return makeElement<DefaultToolbarItemsElement>(node, context());
    return ObjectElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> NSToolbarElement::makeConstructors(const EncodingContext& context)
{
    // The explicit identifier wins when both are present: explicit "Main" with implicit "ABC"
    // passes "Main". Either may be null, so the value and the attribute ID are read only after a
    // test.
    const auto& identifier = explicitIdentifier_ ? explicitIdentifier_ : implicitIdentifier_;
    const auto value = SourceCode::expand("[*].[*]([*])", {SourceCode::systemClassName("NSToolbar"),
                                                          SourceCode::systemClassName("Identifier"),
                                                          SourceCode::stringValue(identifier ? identifier->value() : "")});
    return {std::make_shared<FixedArgumentsConstructor>(context, std::vector<SuperArgument>{{"identifier", value}},
                                                        nodeID(), identifier ? identifier->attributeID() : std::optional<std::string>())};
}

std::shared_ptr<ElementEncoderType> NSToolbarElement::makeElementEncoder(GeneratorContext& context)
{
    // The encoder takes a plain ObjectElement, as it inherits its base's constructors, and gets
    // the toolbar back through elementAs in encode().
    return std::make_shared<ToolbarEncoder>(std::static_pointer_cast<ObjectElement>(shared_from_this()), context);
}

std::vector<std::shared_ptr<NSToolbarItemElement>> NSToolbarElement::allowedItems() const
{
    std::vector<std::shared_ptr<NSToolbarItemElement>> items;
    for (const auto& list : elementsFor<AllowedToolbarItemsElement>()) {
        for (const auto& item : list->elementsFor<NSToolbarItemElement>()) {
            // The delegate methods refer to items by their variables, so items that are not
            // encoded have to stay out of the lists.
            if (item->traits().contains(ElementTraits::isEncodableElement))
                items.push_back(item);
        }
    }
    return items;
}

std::vector<std::shared_ptr<NSToolbarItemElement>> NSToolbarElement::defaultItems() const
{
    // Kept in a local because the iterators found below point into it.
    const auto allowed = allowedItems();
    std::vector<std::shared_ptr<NSToolbarItemElement>> items;
    for (const auto& list : elementsFor<DefaultToolbarItemsElement>()) {
        for (const auto& reference : list->elementsFor<NSToolbarItemElement>()) {
            // An entry of the default list names its item by object ID in "reference"; an entry
            // without that attribute is skipped.
            const auto* id = reference->node()->attributes().find("reference");
            if (!id)
                continue;
            const auto item = std::find_if(allowed.begin(), allowed.end(),
                                           [&](const auto& one) { return one->objectID() == *id; });
            // The allowed item itself is added, since it is the one with a variable in the code.
            // References are followed in document order and repeats are kept: with A and B
            // allowed, the references B, A, B, X give B, A, B, as X matches nothing.
            if (item != allowed.end())
                items.push_back(*item);
        }
    }
    return items;
}

std::vector<std::string> NSToolbarElement::adoptedProtocols() const
{
    // Has to stay in step with the empty test in ToolbarEncoder::encode().
    if (allowedItems().empty())
        return {};
    return {"NSToolbarDelegate"};
}

void NSToolbarElement::didProcess()
{
    ObjectElement::didProcess();
    // The new trait is added to those present after the base pass. Assigning it alone would drop
    // the others, including the root trait the encoder tests.
    setTraits(traits() | ElementTraits::definesFileUnit);
}

}  // namespace ondrix
