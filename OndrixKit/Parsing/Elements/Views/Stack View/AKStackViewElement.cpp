/*
 * Turns an AppKit stack view node into code that adds its views, applies its stack settings and
 * sets visibility priorities. Parsing stores up to three gravity areas by position and keeps the
 * visibility list; subviews() then joins the ordinary subviews with those of the areas into one
 * sequence. didProcess hands that sequence to the visibility list, whose encoder pairs values and
 * views by index, so the order subviews() returns must not change. When the code for adding a view
 * is built, subviewAddition searches the same areas to choose between a gravity call and the
 * inherited one.
 */
#include "OndrixKit/Parsing/Elements/Views/Stack View/AKStackViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/Stack View/SharedStackView.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <algorithm>
#include <array>

namespace ondrix::AK {

namespace {

using Row = EnumerationProperty::Row;

// The document's names match the output cases except for the last row: "baseline" is written as
// lastBaseline, because the attribute enumeration has no plain baseline case in Swift.
constexpr std::array alignments = {
    Row{"top", "top"},
    Row{"bottom", "bottom"},
    Row{"leading", "leading"},
    Row{"centerX", "centerX"},
    Row{"centerY", "centerY"},
    Row{"trailing", "trailing"},
    Row{"firstBaseline", "firstBaseline"},
    Row{"baseline", "lastBaseline"},
};

// The gravity areas in order, and the NSStackView.Gravity case of each for either orientation.
constexpr std::array<std::string_view, 3> gravityAreaTags{"beginningViews", "middleViews", "endViews"};
// Both gravity lists must stay in step with gravityAreaTags, since one index is used for all
// three: index 2 is endViews, trailing in a horizontal stack and bottom in a vertical one.
constexpr std::array<std::string_view, 3> horizontalGravities{"leading", "center", "trailing"};
constexpr std::array<std::string_view, 3> verticalGravities{"top", "center", "bottom"};

}  // namespace

// The axis was fixed when propertyForAttribute matched the attribute name, so only the method name
// has to be supplied here.
SourceCode StackViewElement::StackHuggingPriority::statement(const EncodingContext&)
{
    return statementForAxis(axis_, "setHuggingPriority");
}

StackViewElement::AlignmentProperty::AlignmentProperty(const Element& element, std::string value,
                                                       const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The text is mapped during construction, so the property already holds its mapped case when
    // propertyForAttribute returns it.
    mapValue({alignments, "OndrixKit/Parsing/Elements/Views/Stack View/AKStackViewElement", 58});
}

std::shared_ptr<Element> StackViewElement::CustomSpacingElement::elementForNode(const NodeRef& node)
{
    // The number inside is accepted as a child that is not processed further; any other tag gives
    // null.
    if (node->tag().name() == "real")
        return makeElement<NonProcessibleElement>(node, context());
    return nullptr;
}

std::shared_ptr<Property> StackViewElement::VisibilityPriorities::propertyForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    std::shared_ptr<ElementProperty> value;
    if (tag == "real")
        value = makeProperty<RealProperty>(node, context());
    else if (tag == "integer")
        value = makeProperty<IntegerProperty>(node, context());
    else
        return nullptr;
    // Reals and integers share one list, which keeps document order even when the two are mixed.
    // The index in this list is what later selects the view.
    values_.push_back(value);
    return value;
}

std::shared_ptr<PropertyEncoderType> StackViewElement::VisibilityPriorities::makeEncoder(const EncodingContext& context)
{
    auto self = std::static_pointer_cast<VisibilityPriorities>(shared_from_this());
    // The lambda refers to the context by reference, so the context has to outlive the encoder.
    // The views are read only when the block runs, by which time didProcess must have supplied
    // them.
    return std::make_shared<BlockPropertyEncoder<VisibilityPriorities>>(
        context, self, [&context](const std::shared_ptr<VisibilityPriorities>& priorities) {
            std::vector<CodeUnitPtr> units;
            const auto& values = priorities->values();
            if (values.empty())
                return units;
            const auto& views = priorities->views();
            // Stops at the end of the shorter list. With views a and b and the single value 1000,
            // the result is setVisibilityPriority(NSStackView.VisibilityPriority(1000), for: a),
            // and b gets no statement.
            for (std::size_t index = 0; index < views.size() && index < values.size(); ++index) {
                const auto& value = values[index];
                // A priority that is not a number is recorded on its property; its line is left out.
                const auto priority = value->value(context);
                if (priority.isEmpty())
                    continue;
                auto code = SourceCode::expand("[*]([*].[*]([*]), [*]: [*])",
                                               {SourceCode::methodName("setVisibilityPriority"),
                                                SourceCode::systemClassName("NSStackView"),
                                                SourceCode::systemClassName("VisibilityPriority"),
                                                priority, SourceCode::argumentLabel("for"),
                                                views[index]->variable().code()});
                // Each statement is identified by the node of its own value, which keeps the lines
                // for different views distinct.
                units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(value->nodeID(), std::move(code))));
            }
            return units;
        });
}

std::shared_ptr<Property> StackViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "alignment")
        return std::make_shared<AlignmentProperty>(*this, value, attribute);
    if (name == "horizontalStackHuggingPriority")
        return std::make_shared<StackHuggingPriority>(*this, value, attribute, StackHuggingPriority::Axis::horizontal);
    if (name == "verticalStackHuggingPriority")
        return std::make_shared<StackHuggingPriority>(*this, value, attribute, StackHuggingPriority::Axis::vertical);
    if (name == "detachesHiddenViews" || name == "hasEqualSpacing")
        return std::make_shared<BoolProperty>(*this, value, attribute);
    if (name == "orientation")
        return std::make_shared<Shared::StackView::OrientationProperty>(*this, value, attribute);
    if (name == "distribution")
        return std::make_shared<Shared::StackView::DistributionProperty>(*this, value, attribute);
    if (name == "spacing")
        return std::make_shared<FloatProperty>(*this, value, attribute);
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> StackViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Both the tag and the key must match; an edgeInsets node under another key goes to the
    // general keyed property maker.
    if (node->tag().name() == "edgeInsets" && key == "edgeInsets")
        return makeProperty<EdgeInsetsProperty>(*this, node, key);
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> StackViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "customSpacing")
        return makeElement<CustomSpacingElement>(node, context());
    for (std::size_t area = 0; area < gravityAreaTags.size(); ++area) {
        if (tag == gravityAreaTags[area]) {
            // The area is stored at the index of its tag and not in order of appearance, so the
            // index alone later gives its gravity. A repeated tag replaces the area stored before.
            gravityAreas_[area] = makeElement<SubviewsElement>(node, context());
            return gravityAreas_[area];
        }
    }
    if (tag == "visibilityPriorities") {
        visibilityPriorities_ = makeElement<VisibilityPriorities>(node, context());
        return visibilityPriorities_;
    }
    return ViewElement::elementForNode(node);
}

void StackViewElement::didProcess()
{
    AKViewElement::didProcess();
    setAddSubelementMethodName("addArrangedSubview");
    // This is a local copy of the traits, so removing the flag has no effect on the element until
    // setTraits stores the copy.
    auto traits = this->traits();
    traits.remove(ElementTraits::hasFailableCodingInitializer);
    setTraits(traits);
    // The call reaches the override below, so the list includes views inside gravity areas. It is
    // a snapshot: views added later would get no visibility priority.
    if (visibilityPriorities_)
        visibilityPriorities_->setViews(subviews());
}

// Builds a new list on each call. With a as an ordinary subview, b in middleViews and c in
// beginningViews, the result is a, c, b, even if middleViews comes first in the document.
// Visibility values are matched against this order.
std::vector<std::shared_ptr<ViewElement>> StackViewElement::subviews() const
{
    auto views = AKViewElement::subviews();
    for (const auto& area : gravityAreas_) {
        if (!area)
            continue;
        const auto inside = area->views();
        views.insert(views.end(), inside.begin(), inside.end());
    }
    return views;
}

SourceCode StackViewElement::subviewAddition(const ViewElement& subview) const
{
    for (std::size_t area = 0; area < gravityAreas_.size(); ++area) {
        if (!gravityAreas_[area])
            continue;
        const auto inside = gravityAreas_[area]->views();
        // Views are compared by address, so only the very same element counts as a member of the
        // area. A view found in none of the areas falls through to the inherited addition.
        if (std::none_of(inside.begin(), inside.end(), [&](const auto& view) { return view.get() == &subview; }))
            continue;
        // Orientation is read straight from the node's attributes, and a missing value or one
        // other than "vertical" counts as horizontal. A view named box in endViews gives
        // addView(box, in: .bottom) in a vertical stack and .trailing otherwise.
        const auto* orientation = node()->attributes().find("orientation");
        const auto& gravities = orientation && *orientation == "vertical" ? verticalGravities : horizontalGravities;
        return SourceCode::expand("[*]([*], [*]: [*])",
                                  {SourceCode::methodName("addView"), SourceCode::variableName(subview.variable().text()),
                                   SourceCode::argumentLabel("in"), SourceCode::enumerationValue(std::string(gravities[area]))});
    }
    return AKViewElement::subviewAddition(subview);
}

}  // namespace ondrix::AK
