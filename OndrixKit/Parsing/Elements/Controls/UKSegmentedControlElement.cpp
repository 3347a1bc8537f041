/*
 * Reads a segmented control with its list of segments, and writes the segments as a series of
 * calls. Each segment stores its title, image, state and offset as properties that write nothing
 * themselves. The list's encoder later walks the segments in document order and emits an insertion
 * followed by the setters for that index. The control itself handles its own flags, the selected
 * tint colour and the variations, and sets its type and class names once processed.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKSegmentedControlElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

// The third field is the name in code: "momentary" is written as isMomentary.
constexpr AttributeRow controlRows[] = {
    {"momentary", attributeOf<BoolProperty>, "isMomentary"},
    {"selectedSegmentIndex", attributeOf<IntProperty>},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
};

// Used by both the control and its variation, so the selected tint colour is recognised in either
// place.
constexpr KeyedRow selectedColorRows[] = {
    {"color", "selectedSegmentTintColor", keyedOf<ColorProperty>},
};

// Kept for lookup: the segments' encoder writes them.
template <class T>
std::shared_ptr<Property> storedValue(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    // The trait has to be cleared before the move below empties the pointer. The field and the
    // caller then share one property.
    clearTrait(*property, PropertyTraits::isEncodableProperty);
    field = std::move(property);
    return field;
}

// "name(value, forSegmentAt: index)".
CodeUnitPtr segmentSetter(const char* method, Property& property, const EncodingContext& context, SourceCode index)
{
    // Evaluated once, since the same value fills the code and decides below whether the line has
    // an error.
    const auto value = property.value(context);
    auto code = SourceCode::expand("[*]([*], [*]: [*])", {SourceCode::methodName(method), value,
                                                          SourceCode::argumentLabel("forSegmentAt"), std::move(index)});
    // The line is identified by the property's own node and attribute, not by the segments list.
    auto identity = SourceIdentity::make(property.nodeID(), property.attributeID(), std::move(code));
    // A refused value (a size that is not a number) leaves the line out.
    identity->setHasErrors(value.isEmpty());
    return std::make_shared<CodeUnit>(std::move(identity));
}

CodeUnitPtr insertion(const char* label, SourceCode value, SourceCode index, std::string nodeID,
                      std::optional<std::string> attributeID)
{
    // The label tells the two forms apart: "withTitle" for a text, "with" for an image. A title
    // "Day" at 0 gives insertSegment(withTitle: "Day", at: 0, animated: false).
    auto code = SourceCode::expand("[*]([*]: [*], [*]: [*], [*]: false)",
                                   {SourceCode::methodName("insertSegment"), SourceCode::argumentLabel(label),
                                    std::move(value), SourceCode::argumentLabel("at"), std::move(index),
                                    SourceCode::argumentLabel("animated")});
    return std::make_shared<CodeUnit>(SourceIdentity::make(std::move(nodeID), std::move(attributeID), std::move(code)));
}

std::vector<CodeUnitPtr> segmentUnits(const SegmentsElement& list, const EncodingContext& context)
{
    std::vector<CodeUnitPtr> units;
    std::int64_t position = 0;
    for (const auto& segment : list.segments()) {
        // The index is the segment's place in the document, starting at 0, and the setters below
        // reuse it. For the second segment both the insertion and setEnabled name index 1.
        const auto index = SourceCode::numericValue(position++);
        // One insertion at most per segment: the image attribute wins, then an image reference
        // that has an image, then the title. A reference without an image therefore falls back to
        // the title.
        if (const auto& image = segment->image()) {
            units.push_back(insertion("with", image->value(context), index, segment->nodeID(), image->attributeID()));
        } else if (segment->imageReference() && segment->imageReference()->image()) {
            const auto& reference = segment->imageReference();
            // The image comes from a child node, so the line carries the reference's node ID and
            // no attribute ID.
            units.push_back(
                insertion("with", reference->image()->value(context), index, reference->nodeID(), std::nullopt));
        } else if (const auto& title = segment->title()) {
            units.push_back(
                insertion("withTitle", title->value(context), index, segment->nodeID(), title->attributeID()));
        }
        // Setters follow the insertion, because UIKit needs the segment to exist at that index
        // before it can be changed.
        if (segment->enabled())
            units.push_back(segmentSetter("setEnabled", *segment->enabled(), context, index));
        if (segment->contentOffset())
            units.push_back(segmentSetter("setContentOffset", *segment->contentOffset(), context, index));
    }
    return units;
}

}  // namespace

std::shared_ptr<Property> SegmentElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // These three names are caught before the base sees them, so each ends up in a field that
    // segmentUnits can read.
    if (name == "title")
        return storedValue(title_, std::make_shared<StringProperty>(*this, value, attribute));
    if (name == "enabled")
        return storedValue(enabled_, std::make_shared<BoolProperty>(*this, value, attribute));
    if (name == "image")
        return storedValue(image_, std::make_shared<ImageProperty>(*this, value, attribute));
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SegmentElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Both tag and key must match; a "size" under another key is left to the base.
    if (node->tag().name() == "size" && key == "contentOffset")
        return storedValue(contentOffset_, makeProperty<SizeProperty>(*this, node, key));
    return NonEncodableElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Element> SegmentElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageReference") {
        // Kept for the encoder and also returned to the caller. A repeated reference would replace
        // the earlier one.
        imageReference_ = makeElement<ImageReferenceElement>(node, context());
        return imageReference_;
    }
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<Element> SegmentsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "segment")
        return TransientPropertyElement::elementForNode(node);
    // Appending keeps document order, which is what gives the segments their indexes.
    segments_.push_back(makeElement<SegmentElement>(node, context()));
    return segments_.back();
}

std::shared_ptr<PropertyEncoderType> SegmentsElement::makeEncoder(const EncodingContext& context)
{
    // The lambda holds the context by reference, so the context must outlive the encoder. The list
    // is passed in as a shared pointer, hence the cast from shared_from_this.
    return std::make_shared<BlockPropertyEncoder<SegmentsElement>>(
        context, std::static_pointer_cast<SegmentsElement>(shared_from_this()),
        [&context](const std::shared_ptr<SegmentsElement>& list) { return segmentUnits(*list, context); });
}

// The base keeps only a span of the rows, which is fine for a table with static storage but would
// dangle for a local array.
SegmentedControlVariationElement::SegmentedControlVariationElement(NodeRef node, ContextRef context)
    : UKColorVariationElement(std::move(node), std::move(context), selectedColorRows)
{
}

namespace UK {

std::shared_ptr<Property> SegmentedControlElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    // The table is tried first, then the deprecated style, and the control base last.
    if (auto property = propertyFromTable(controlRows, *this, attribute, value))
        return property;
    if (attribute.attributeName() == "segmentControlStyle") {
        // Deprecated: read, never written.
        auto style = std::make_shared<EnumerationProperty>(*this, value, attribute);
        setTrait(*style, PropertyTraits::isDeprecatedProperty, true);
        return style;
    }
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SegmentedControlElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // A null from the colour table means another tag or key, which the shared maker handles.
    if (auto color = propertyFromTable(selectedColorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> SegmentedControlElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "segments") {
        // Stored for the control and returned as the child element; a second "segments" node would
        // take the field over.
        segments_ = makeElement<SegmentsElement>(node, context());
        return segments_;
    }
    // Gets the variation class that knows the selected tint colour.
    if (tag == "variation")
        return makeElement<SegmentedControlVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

void SegmentedControlElement::didProcess()
{
    UKControlElement::didProcess();
    // Set after the base has run, so these names replace whatever it left.
    setTypeID("SegmentedControl");
    setSuperClass("UISegmentedControl");
}

}  // namespace UK
}  // namespace ondrix
