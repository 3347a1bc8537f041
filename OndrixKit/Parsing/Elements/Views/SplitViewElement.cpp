/*
 * Reads a split view node and writes one setHoldingPriority call for each subview that has a
 * usable priority. During parsing, attributes are looked up in a table first, and a
 * holdingPriorities child is kept in a member while it collects its real values in document order.
 * didProcess then copies the subviews into that child, which must happen before its encoder runs:
 * without views it writes no statements. A priority and its subview are paired purely by their
 * shared index.
 */
#include "OndrixKit/Parsing/Elements/Views/SplitViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view splitViewFile = "OndrixKit/Parsing/Elements/Views/SplitViewElement";

using Row = EnumerationProperty::Row;

constexpr std::array dividerStyles = {Row{"paneSplitter", "paneSplitter"}, Row{"thin", "thin"}};
// The last argument settles how a value outside the two rows is treated: as an enumeration that
// cannot be encoded.
constexpr EnumerationProperty::Table dividerStyleTable{dividerStyles, splitViewFile, 22,
                                                       EnumerationProperty::Miss::unableToEncodeEnumeration};

// The Swift property of NSSplitView is isVertical, hence the separate output name. dividerStyle
// needs its row table because the document's text has to become an enumeration case.
constexpr AttributeRow attributes[] = {
    {"vertical", attributeOf<BoolProperty>, "isVertical"},
    {"arrangesAllSubviews", attributeOf<BoolProperty>},
    {"autosaveName", attributeOf<StringProperty>},
    {"dividerStyle", attributeOf<EnumerationProperty>, {}, {}, &dividerStyleTable},
};

using HoldingPriorities = SplitViewElement::HoldingPrioritiesElement;

std::vector<CodeUnitPtr> holdingPriorityStatements(const std::shared_ptr<HoldingPriorities>& element)
{
    const auto& priorities = element->holdingPriorities();
    // The shorter list sets the limit, so neither index runs past its end: three subviews with two
    // priorities give statements for indexes 0 and 1.
    const std::size_t count = std::min(element->views().size(), priorities.size());
    std::vector<CodeUnitPtr> units;
    for (std::size_t i = 0; i < count; ++i) {
        auto& priority = *priorities[i];
        const auto number = numberCode(priority, priority.value(), std::string(splitViewFile), 44);
        // A value that yields no number code is skipped but still uses up its index, so later
        // priorities stay with their subviews: if the second of three fails, indexes 0 and 2 are
        // written.
        if (number.isEmpty())
            continue;
        auto code = SourceCode::expand(
            "[*]([*].[*]([*]), [*]: [*])",
            {SourceCode::methodName("setHoldingPriority"), SourceCode::systemClassName("NSLayoutConstraint"),
             SourceCode::systemClassName("Priority"), number,
             SourceCode::argumentLabel("forSubviewAt"), SourceCode::numericValue(static_cast<std::int64_t>(i))});
        units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(priority.nodeID(), std::move(code))));
    }
    return units;
}

}  // namespace

std::shared_ptr<Property> HoldingPriorities::propertyForNode(const NodeRef& node)
{
    // Other tags add no entry to the list, so they do not shift the indexes of the priorities
    // after them.
    if (node->tag().name() != "real")
        return nullptr;
    auto priority = makeProperty<RealProperty>(node, context());
    holdingPriorities_.push_back(priority);
    return priority;
}

std::shared_ptr<PropertyEncoderType> HoldingPriorities::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<BlockPropertyEncoder<HoldingPriorities>>(
        context, std::static_pointer_cast<HoldingPriorities>(shared_from_this()), holdingPriorityStatements);
}

std::shared_ptr<Property> SplitViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SplitViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "holdingPriorities") {
        // A later holdingPriorities child replaces an earlier one, so didProcess hands the
        // subviews to the last one.
        holdingPriorities_ = makeElement<HoldingPrioritiesElement>(node, context());
        return holdingPriorities_;
    }
    return AKViewElement::elementForNode(node);
}

void SplitViewElement::didProcess()
{
    AKViewElement::didProcess();
    setAddSubelementMethodName("addArrangedSubview");
    // The child keeps its own list of the subviews as it stands now; a subview added afterwards
    // would get no holding priority.
    if (holdingPriorities_)
        holdingPriorities_->setViews(subviews());
}

}  // namespace ondrix
