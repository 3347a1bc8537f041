/*
 * Reads a window's attributes and children into properties and elements, and supplies the
 * initializer, constructors and encoder that turn it into code. Plain settings come from two
 * tables, while the content rectangle, style mask and deferral flag are also kept in members
 * because the initializer takes them as arguments. Children therefore have to be read before
 * makeInitializer is called, or it receives null pointers and the default flag. Once the window is
 * processed, didProcess silences parts of the content view and settles the type name and
 * superclass.
 */
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityElement.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AppearanceTypeProperty.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowInitializer.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view windowFile = "OndrixKit/Parsing/Elements/Windows/AKWindowElement";

// The three lists run in the same order, so a new option needs an entry at the same place in each.
// The last one holds AppKit's member names, which differ from the document's for three options:
// "HUD", ninth in every list, stands opposite "hudWindow", "utility" opposite "utilityWindow" and
// "documentModal" opposite "docModalWindow".
const FlagSetProperty::Members styleMaskOptions{
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utility", "fullSizeContentView",
     "texturedBackground", "HUD", "documentModal"},
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utility", "fullSizeContentView",
     "texturedBackground", "HUD", "documentModal"},
    FlagSetProperty::Style::list,
    false,
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utilityWindow",
     "fullSizeContentView", "texturedBackground", "hudWindow", "docModalWindow"}};

// The size is spelled out, so it has to change with the list: a missing entry would leave an empty
// name at the end, and one too many does not compile.
constexpr std::array<std::string_view, 12> collectionOptions{
    "canJoinAllSpaces", "transient",          "moveToActiveSpace",   "managed",
    "stationary",       "participatesInCycle", "ignoresCycle",        "fullScreenPrimary",
    "fullScreenAuxiliary", "fullScreenNone",   "fullScreenDisallowsTiling", "fullScreenAllowsTiling"};
// Document and AppKit use the same names here, so one array fills both lists.
const FlagSetProperty::Members collectionBehavior{{collectionOptions.begin(), collectionOptions.end()},
                                                  {collectionOptions.begin(), collectionOptions.end()},
                                                  FlagSetProperty::Style::list,
                                                  false};

const FlagSetProperty::Members positionMask{{"leftStrut", "rightStrut", "topStrut", "bottomStrut"},
                                            {"leftStrut", "rightStrut", "topStrut", "bottomStrut"},
                                            FlagSetProperty::Style::list,
                                            false};

constexpr std::array animationBehaviors = {Row{"default", "default", true}, Row{"none", "none"},
                                           Row{"documentWindow", "documentWindow"},
                                           Row{"utilityWindow", "utilityWindow"}, Row{"alertPanel", "alertPanel"}};
// AppKit's "automatic" has no row in this table, nor in those for toolbar and separator styles;
// only a value that departs from it is mapped.
constexpr std::array tabbingModes = {Row{"disallowed", "disallowed"}, Row{"preferred", "preferred"}};
// "compact" is the one value whose written name differs: it becomes "unifiedCompact".
constexpr std::array toolbarStyles = {Row{"expanded", "expanded"}, Row{"preference", "preference"},
                                      Row{"unified", "unified"}, Row{"compact", "unifiedCompact"}};
constexpr std::array titleVisibilities = {Row{"hidden", "hidden"}};
constexpr std::array separatorStyles = {Row{"shadow", "shadow"}, Row{"none", "none"}, Row{"line", "line"}};

using Miss = EnumerationProperty::Miss;
// The attribute rows below hold the addresses of these tables in a constant expression, so the
// tables must stay at namespace scope and be declared before the rows.
constexpr EnumerationProperty::Table animationBehaviorTable{animationBehaviors, windowFile, 208,
                                                            Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table tabbingModeTable{tabbingModes, windowFile, 216, Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table toolbarStyleTable{toolbarStyles, windowFile, 224, Miss::unableToEncodeEnumeration};
// Uses the miss kind unableToEncode, where the other four tables use unableToEncodeEnumeration.
constexpr EnumerationProperty::Table titleVisibilityTable{titleVisibilities, windowFile, 232, Miss::unableToEncode};
constexpr EnumerationProperty::Table separatorStyleTable{separatorStyles, windowFile, 240,
                                                         Miss::unableToEncodeEnumeration};

// Condition for keptWhenEmpty: an empty frame autosave name stays in the model but yields no call.
// The element is ignored and is there only to fit the expected signature.
bool isEmptyText(const Element&, const std::string& value)
{
    return value.empty();
}

// For settings the model needs but that must not become a statement: the property is still created
// and returned, only its encodable trait is cleared.
constexpr TraitEdits kept{.clearsEncodable = true};
constexpr TraitEdits keptWhenEmpty{.clearsEncodableWhen = isEmptyText};
constexpr auto macOS11 = AvailabilitySpec::macOS_11_0;

// After the document's name and the maker come the written name where it differs, the trait edits,
// the enumeration table, the default value and the availability. So "releasedWhenClosed" is
// written as "isReleasedWhenClosed", and "separatorStyle" as "titlebarSeparatorStyle" with a macOS
// 11 availability. "deferred" is kept out of the statements because its value goes into the
// window's creation instead.
constexpr AttributeRow attributes[] = {
    {"identifier", attributeOf<StringProperty>, {}, kept},
    {"animationBehavior", attributeOf<EnumerationProperty>, {}, {}, &animationBehaviorTable},
    {"tabbingMode", attributeOf<EnumerationProperty>, {}, {}, &tabbingModeTable},
    {"appearanceType", attributeOf<AppearanceTypeProperty>},
    {"toolbarStyle", attributeOf<EnumerationProperty>, {}, {}, &toolbarStyleTable, {}, macOS11},
    {"allowsToolTipsWhenApplicationIsInactive", attributeOf<BoolProperty>},
    {"releasedWhenClosed", attributeOf<BoolProperty>, "isReleasedWhenClosed"},
    {"title", attributeOf<StringProperty>},
    {"tabbingIdentifier", attributeOf<StringProperty>},
    {"hasShadow", attributeOf<BoolProperty>},
    {"deferred", attributeOf<BoolProperty>, {}, kept},
    {"restorable", attributeOf<BoolProperty>, "isRestorable"},
    {"visibleAtLaunch", attributeOf<BoolProperty>, {}, kept},
    {"autorecalculatesKeyViewLoop", attributeOf<BoolProperty>},
    {"oneShot", attributeOf<BoolProperty>, "isOneShot"},
    {"showsToolbarButton", attributeOf<BoolProperty>},
    {"titlebarAppearsTransparent", attributeOf<BoolProperty>},
    {"subtitle", attributeOf<StringProperty>, {}, {}, nullptr, {}, macOS11},
    {"hidesOnDeactivate", attributeOf<BoolProperty>},
    {"frameAutosaveName", attributeOf<AKWindowElement::FrameAutosaveNameProperty>, {}, keptWhenEmpty},
    {"titleVisibility", attributeOf<EnumerationProperty>, {}, {}, &titleVisibilityTable},
    {"separatorStyle", attributeOf<EnumerationProperty>, "titlebarSeparatorStyle", {}, &separatorStyleTable, {},
     macOS11},
    {"key", attributeOf<AttributeProperty>, {}, kept},
};

// A row matches on tag and key together: the four size limits share the tag "value" and are told
// apart by their key alone. The style mask is kept out of the statements because it is an argument
// of the window's creation, and writing it again would set it twice.
constexpr KeyedRow keyedChildren[] = {
    {"windowStyleMask", "styleMask", keyedOf<AKWindowElement::WindowStyleMaskProperty>, {}, kept},
    {"windowPositionMask", "initialPositionMask", keyedOf<AKWindowElement::WindowPositionMaskProperty>, {}, kept},
    {"value", "minSize", keyedOf<ValueSizeProperty>},
    {"value", "maxSize", keyedOf<ValueSizeProperty>},
    {"value", "minFullScreenContentSize", keyedOf<ValueSizeProperty>},
    {"value", "maxFullScreenContentSize", keyedOf<ValueSizeProperty>},
    {"windowCollectionBehavior", "collectionBehavior", keyedOf<AKWindowElement::WindowCollectionBehavior>},
};

}  // namespace

AKWindowElement::WindowStyleMaskProperty::WindowStyleMaskProperty(const Element& element, NodeRef node,
                                                                  const std::string& key,
                                                                  std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), styleMaskOptions)
{
}

AKWindowElement::WindowCollectionBehavior::WindowCollectionBehavior(const Element& element, NodeRef node,
                                                                    const std::string& key,
                                                                    std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), collectionBehavior)
{
}

// The type is spelled out around the list, so even an empty option set gives a complete
// expression. With "canJoinAllSpaces" and "transient" set, the line reads collectionBehavior =
// NSWindow.CollectionBehavior([.canJoinAllSpaces, .transient]). The four arguments fill the
// placeholders in order.
SourceCode AKWindowElement::WindowCollectionBehavior::statement(const EncodingContext& context)
{
    return SourceCode::expand("[*] = [*].[*]([*])",
                              {SourceCode::propertyName("collectionBehavior"), SourceCode::systemClassName("NSWindow"),
                               SourceCode::systemClassName("CollectionBehavior"), value(context)});
}

AKWindowElement::WindowPositionMaskProperty::WindowPositionMaskProperty(const Element& element, NodeRef node,
                                                                        const std::string& key,
                                                                        std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), positionMask)
{
}

AKWindowElement::ContentBorderThickness::ContentBorderThickness(NodeRef node, ContextRef context)
    : ElementProperty(std::move(node), std::move(context))
{
}

// Keeps the text as it stands; whether it is a number is not examined until statements runs. Any
// other attribute name returns false and changes nothing.
bool AKWindowElement::ContentBorderThickness::processAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "minY")
        minY_ = value;
    else if (name == "maxY")
        maxY_ = value;
    else
        return false;
    return true;
}

std::vector<SourceCode> AKWindowElement::ContentBorderThickness::statements(const EncodingContext&)
{
    std::vector<SourceCode> statements;
    // The pairs hold pointers to the members, so one dereference gives the optional and two give
    // its text. The order of the list fixes the order of the calls.
    for (const auto& [edge, thickness] : {std::pair{"minY", &minY_}, std::pair{"maxY", &maxY_}}) {
        // Tests for presence, not for zero: a thickness of "0" is set and goes on to the
        // conversion.
        if (!*thickness)
            continue;
        const auto number = numberCode(*this, **thickness, std::string(windowFile), 125);
        // Without this check a call with no first argument would be written. Only this edge is
        // skipped; the other still gets its turn.
        if (number.isEmpty())
            continue;
        // A window that names only maxY gets a single call, ending in "for: NSRectEdge.maxY".
        statements.push_back(SourceCode::expand(
            "[*]([*], [*]: [*].[*])",
            {SourceCode::methodName("setContentBorderThickness"), number,
             SourceCode::argumentLabel("for"), SourceCode::systemClassName("NSRectEdge"),
             SourceCode::propertyName(edge)}));
    }
    return statements;
}

// Written as a method call and not as an assignment because AppKit's frameAutosaveName property is
// read-only.
SourceCode AKWindowElement::FrameAutosaveNameProperty::statement(const EncodingContext&)
{
    return SourceCode::expand("[*]([*].[*]([*]))",
                              {SourceCode::methodName("setFrameAutosaveName"), SourceCode::systemClassName("NSWindow"),
                               SourceCode::systemClassName("FrameAutosaveName"), SourceCode::stringValue(value())});
}

// False only when the attribute is present and reads as false. The pointer is null until
// propertyForAttribute has met "deferred", hence the test before it is used.
bool AKWindowElement::isDeferred() const
{
    return deferred_ ? deferred_->boolValue() : true;
}

std::shared_ptr<Property> AKWindowElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return AKResponderElement::propertyForAttribute(attribute, value);
    // The cast is unchecked and relies on the "deferred" row naming BoolProperty as its type; a
    // change to that row has to be matched here. The member and the returned pointer share one
    // object.
    if (attribute.attributeName() == "deferred")
        deferred_ = std::static_pointer_cast<BoolProperty>(property);
    return property;
}

std::shared_ptr<Property> AKWindowElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    auto property = propertyFromTable(keyedChildren, *this, node, key);
    // Runs for every result, including null when no row matched, and takes hold of the style mask
    // alone. Its statement is suppressed by the table, so this member is how the mask reaches
    // makeInitializer.
    if (auto mask = modelCast<WindowStyleMaskProperty>(property))
        styleMask_ = std::move(mask);
    return property;
}

std::shared_ptr<Element> AKWindowElement::elementForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Both conditions must hold: a rectangle under another key, or another tag under one of these
    // keys, gives null.
    if (node->tag().name() != "rect" || (key != "contentRect" && key != "screenRect"))
        return nullptr;
    auto rect = makeElement<RectElement>(key, node, context());
    // This is a copy of the traits, so the change has no effect until it is set back on the
    // rectangle.
    auto traits = rect->traits();
    traits.remove(ElementTraits::isEncodableElement);
    rect->setTraits(traits);
    // The screen rectangle is returned like the content rectangle but not remembered, as the
    // initializer takes only the latter.
    if (key == "contentRect")
        contentRect_ = rect;
    return rect;
}

std::shared_ptr<Property> AKWindowElement::propertyForNode(const NodeRef& node)
{
    if (node->tag().name() == "contentBorderThickness")
        return makeProperty<ContentBorderThickness>(node, context());
    // Every tag other than the border thickness is left to this helper, whose result is returned
    // as it is.
    return pointProperty(node, *this);
}

std::shared_ptr<Element> AKWindowElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "view") {
        auto view = makeElement<AKViewElement>(node, context());
        // A view under another key, or without one, is still created and returned, but it is not
        // treated as the content view. Should two children carry the key, the later one replaces
        // the earlier.
        if (view->key() && view->key()->value() == "contentView")
            contentView_ = view;
        return view;
    }
    // This branch and the two after it store the new element and return the same pointer, so the
    // member and the caller share it. A repeated tag replaces the member.
    if (tag == "toolbar") {
        toolbar_ = makeElement<NSToolbarElement>(node, context());
        return toolbar_;
    }
    if (tag == "userDefinedRuntimeAttributes") {
        userDefinedRuntimeAttributes_ = UserDefinedRuntimeAttributesElement::make(node, *this);
        return userDefinedRuntimeAttributes_;
    }
    if (tag == "accessibility") {
        accessibility_ = makeElement<AccessibilityElement>(node, context());
        return accessibility_;
    }
    return AKResponderElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> AKWindowElement::makeConstructors(const EncodingContext& context)
{
    // The shared_from_this calls in this class need the window to be owned by a shared_ptr
    // already; on an object that is not, they throw std::bad_weak_ptr.
    return objectConstructors(shared_from_this(), context);
}

std::shared_ptr<InitializerType> AKWindowElement::makeInitializer(const EncodingContext& context)
{
    // The rectangle and the mask are null when the document has no such child, and the initializer
    // is handed them in that state. The deferral flag is worked out at this moment, so a later
    // setDeferred does not reach an initializer already made.
    return std::make_shared<WindowInitializer>(std::static_pointer_cast<AKWindowElement>(shared_from_this()), context,
                                               contentRect_, styleMask_, isDeferred());
}

std::shared_ptr<ElementEncoderType> AKWindowElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<WindowElementEncoder>(std::static_pointer_cast<AKWindowElement>(shared_from_this()),
                                                  context);
}

// The base class goes first, so the traits and names set here have the last word.
void AKWindowElement::didProcess()
{
    AKResponderElement::didProcess();
    if (contentView_) {
        // AppKit fits the content view to the window's content area, so a frame or resizing mask
        // written for it would serve no purpose. Both stay in the model and lose only their
        // encodable trait; the frame is an element and the mask a property, hence the two ways of
        // clearing it.
        if (const auto& frame = contentView_->frame()) {
            auto traits = frame->traits();
            traits.remove(ElementTraits::isEncodableElement);
            frame->setTraits(traits);
        }
        if (const auto& mask = contentView_->autoresizingMask())
            clearTrait(*mask, PropertyTraits::isEncodableProperty);
    }
    // The plain window's names are set first and replaced in the panel case, so the order matters.
    // A window with the custom class "NSPanel" ends with no custom class, the superclass "NSPanel"
    // and the type "Panel". With any other custom class it keeps that class, together with
    // "NSWindow" and "Window".
    setTypeID("Window");
    setSuperClass("NSWindow");
    if (customClass() == "NSPanel") {
        // NSPanel already exists in AppKit, so it serves as the superclass and must not remain as
        // the name of a class of the document's own.
        setCustomClass(std::nullopt);
        setSuperClass("NSPanel");
        setTypeID("Panel");
    }
}

void AKWindowElement::sortInto(TopLevelObjectLists& lists)
{
    // Appends without looking for an earlier entry, so a second call would list the window twice.
    lists.windows.push_back(std::static_pointer_cast<AKWindowElement>(shared_from_this()));
}

}  // namespace ondrix
