/*
 * Reads an NSVisualEffectView: three enumerations through tables, and a mask image that comes
 * either from an attribute or from an "imageReference" child. The attribute form is kept in a
 * field along with its catalog, and the two are joined in didProcess, once the base class has
 * finished. The child form is adjusted as soon as it is created and does not use those fields.
 */
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/AKVisualEffectViewElement.h"

#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix::AK {

namespace {

constexpr std::string_view effectFile = "OndrixKit/Parsing/Elements/Views/Visual Effects/AKVisualEffectViewElement";

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

// Each row pairs the document's spelling with the Swift case to write.
constexpr std::array blendingModes = {Row{"behindWindow", "behindWindow"}, Row{"withinWindow", "withinWindow"}};
constexpr std::array states = {Row{"followsWindowActiveState", "followsWindowActiveState"},
                               Row{"inactive", "inactive"}, Row{"active", "active"}};
// The spellings agree except for "HUDWindow", whose Swift case is hudWindow, so a new row should
// not assume that the two names match.
constexpr std::array materials = {
    Row{"titlebar", "titlebar"},
    Row{"selection", "selection"},
    Row{"menu", "menu"},
    Row{"popover", "popover"},
    Row{"sidebar", "sidebar"},
    Row{"headerView", "headerView"},
    Row{"sheet", "sheet"},
    Row{"appearanceBased", "appearanceBased"},
    Row{"HUDWindow", "hudWindow"},
    Row{"fullScreenUI", "fullScreenUI"},
    Row{"toolTip", "toolTip"},
    Row{"underWindowBackground", "underWindowBackground"},
    Row{"light", "light"},
    Row{"dark", "dark"},
    Row{"mediumLight", "mediumLight"},
    Row{"ultraDark", "ultraDark"},
    Row{"contentBackground", "contentBackground"},
    Row{"windowBackground", "windowBackground"},
    Row{"underPageBackground", "underPageBackground"},
};

// A value without a row is handled as unableToEncodeEnumeration, so a material missing from the
// list is not passed through under its own name.
constexpr EnumerationProperty::Table blendingModeTable{blendingModes, effectFile, 21, Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table stateTable{states, effectFile, 22, Miss::unableToEncodeEnumeration};
constexpr EnumerationProperty::Table materialTable{materials, effectFile, 24, Miss::unableToEncodeEnumeration};

// The last entry ties each attribute to its table, which the shared EnumerationProperty maker
// needs to look up the value.
constexpr AttributeRow attributes[] = {
    {"blendingMode", attributeOf<EnumerationProperty>, {}, {}, &blendingModeTable},
    {"state", attributeOf<EnumerationProperty>, {}, {}, &stateTable},
    {"material", attributeOf<EnumerationProperty>, {}, {}, &materialTable},
};

// Builds a new object on each call, so the properties given this availability do not share one.
AvailabilityPtr macOS11()
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0});
}

}  // namespace

std::shared_ptr<Property> VisualEffectViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "maskImage") {
        // The catalog may not have been read yet, so the image is only stored here and completed
        // in didProcess.
        maskImage_ = std::make_shared<ImageProperty>(*this, value, attribute);
        return maskImage_;
    }
    if (name == "catalog") {
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> VisualEffectViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "imageReference")
        return AKViewElement::elementForNode(node);
    auto reference = makeElement<ImageReferenceElement>(node, context());
    // Directs the referenced image to the view's maskImage member and limits it to macOS 11. A
    // reference that yielded no image is returned unchanged.
    if (const auto& image = reference->image()) {
        image->setExpression(Property::Expression::property("maskImage"));
        image->setAvailability(macOS11());
    }
    return reference;
}

void VisualEffectViewElement::didProcess()
{
    AKViewElement::didProcess();
    // A catalog without a maskImage attribute has nothing to act on here.
    if (!maskImage_)
        return;
    // The catalog is handed over even when it is null, but the macOS 11 limit is added only when
    // there is one. A maskImage of "star" with a catalog is limited, while "star" alone keeps the
    // availability it already had. The test is for the catalog's presence, not its value.
    maskImage_->setCatalog(catalog_);
    if (catalog_)
        maskImage_->setAvailability(macOS11());
}

}  // namespace ondrix::AK
