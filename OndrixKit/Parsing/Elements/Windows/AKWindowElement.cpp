#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view windowFile = "OndrixKit/Parsing/Elements/Windows/AKWindowElement";

constexpr std::array appearances = {Row{"aqua", "aqua"}, Row{"darkAqua", "darkAqua"}};
constexpr EnumerationProperty::Table appearanceTable{appearances, windowFile, 40,
                                                     EnumerationProperty::Miss::unableToEncodeEnumeration};

const FlagSetProperty::Members styleMask{
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utility", "fullSizeContentView",
     "texturedBackground", "HUD", "documentModal"},
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utility", "fullSizeContentView",
     "texturedBackground", "HUD", "documentModal"},
    FlagSetProperty::Style::list,
    false,
    {"titled", "closable", "miniaturizable", "resizable", "nonactivatingPanel", "utilityWindow",
     "fullSizeContentView", "texturedBackground", "hudWindow", "docModalWindow"}};

constexpr std::array<std::string_view, 12> collectionOptions{
    "canJoinAllSpaces", "transient",          "moveToActiveSpace",   "managed",
    "stationary",       "participatesInCycle", "ignoresCycle",        "fullScreenPrimary",
    "fullScreenAuxiliary", "fullScreenNone",   "fullScreenDisallowsTiling", "fullScreenAllowsTiling"};
const FlagSetProperty::Members collectionBehavior{{collectionOptions.begin(), collectionOptions.end()},
                                                  {collectionOptions.begin(), collectionOptions.end()},
                                                  FlagSetProperty::Style::list,
                                                  false};

const FlagSetProperty::Members positionMask{{"leftStrut", "rightStrut", "topStrut", "bottomStrut"},
                                            {"leftStrut", "rightStrut", "topStrut", "bottomStrut"},
                                            FlagSetProperty::Style::list,
                                            false};

}  // namespace

AKWindowElement::AppearanceTypeProperty::AppearanceTypeProperty(const Element& element, std::string value,
                                                                const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute, "appearance")
{
    mapValue(appearanceTable);
}

SourceCode AKWindowElement::AppearanceTypeProperty::value(const EncodingContext& context)
{
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("NSAppearance"),
                                                 SourceCode::argumentLabel("named"), EnumerationProperty::value(context)});
}

AKWindowElement::WindowStyleMaskProperty::WindowStyleMaskProperty(const Element& element, NodeRef node,
                                                                  const std::string& key,
                                                                  std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), styleMask)
{
}

AKWindowElement::WindowCollectionBehavior::WindowCollectionBehavior(const Element& element, NodeRef node,
                                                                    const std::string& key,
                                                                    std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), collectionBehavior)
{
}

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
    for (const auto& [edge, thickness] : {std::pair{"minY", &minY_}, std::pair{"maxY", &maxY_}}) {
        if (!*thickness)
            continue;
        if (!isNumericText(**thickness)) {
            addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), **thickness},
                                 std::string(windowFile), 125);
            continue;
        }
        statements.push_back(SourceCode::expand(
            "[*]([*], [*]: [*].[*])",
            {SourceCode::methodName("setContentBorderThickness"), SourceCode::numericValue(**thickness),
             SourceCode::argumentLabel("for"), SourceCode::systemClassName("NSRectEdge"),
             SourceCode::propertyName(edge)}));
    }
    return statements;
}

SourceCode AKWindowElement::FrameAutosaveNameProperty::statement(const EncodingContext&)
{
    return SourceCode::expand("[*]([*].[*]([*]))",
                              {SourceCode::methodName("setFrameAutosaveName"), SourceCode::systemClassName("NSWindow"),
                               SourceCode::systemClassName("FrameAutosaveName"), SourceCode::stringValue(value())});
}

}  // namespace ondrix
