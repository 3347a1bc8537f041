/*
 * Reads a segmented control, its cell and the cell's segments, and writes the segments as calls
 * addressed by index. The control adopts the cell, the cell keeps the segment list, and the list
 * collects its segments in document order. Each segment holds its attributes as properties and
 * keeps its image reference apart. The list's encoder writes the segment count, then asks each
 * segment for its properties by attribute name, so the order of settings comes from a fixed table
 * and not from the document.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKSegmentedControlElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view cellFile = "OndrixKit/Parsing/Elements/Controls/SegmentedCellElement";

constexpr std::array trackingModes = {Row{"selectOne", "selectOne"}, Row{"selectAny", "selectAny"},
                                      Row{"momentary", "momentary"},
                                      Row{"momentaryAccelerator", "momentaryAccelerator"}};
constexpr EnumerationProperty::Table trackingModeTable{trackingModes, cellFile, 30};
constexpr std::array segmentStyles = {Row{"smallSquare", "smallSquare"},       Row{"rounded", "rounded"},
                                      Row{"capsule", "capsule"},               Row{"roundRect", "roundRect"},
                                      Row{"texturedRounded", "texturedRounded"}, Row{"texturedSquare", "texturedSquare"},
                                      Row{"separated", "separated"}};
constexpr EnumerationProperty::Table segmentStyleTable{segmentStyles, cellFile, 40};
constexpr std::array distributions = {Row{"fill", "fill"}, Row{"fillEqually", "fillEqually"},
                                      Row{"fillProportionally", "fillProportionally"}};
constexpr EnumerationProperty::Table distributionTable{
    distributions, "OndrixKit/Parsing/Elements/Controls/SegmentDistributionProperty", 20};

constexpr TraitEdits control{.setsControl = true};

// The distribution has its own property type, with no table in its row, so that
// prepareAsColumnCell can find it by type.
constexpr AttributeRow cellAttributes[] = {
    {"trackingMode", attributeOf<EnumerationProperty>, {}, control, &trackingModeTable},
    {"style", attributeOf<EnumerationProperty>, "segmentStyle", control, &segmentStyleTable},
    {"segmentDistribution", attributeOf<SegmentDistributionProperty>, {}, control},
};

constexpr AttributeRow controlAttributes[] = {
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
};

// Each attribute here except "catalog" has a setter in segmentSetters. The catalog reaches the
// output only through the image, which receives it in didProcess.
constexpr AttributeRow segmentAttributes[] = {
    {"label", attributeOf<StringProperty>},
    {"enabled", attributeOf<BoolProperty>},
    {"image", attributeOf<ImageProperty>},
    {"width", attributeOf<FloatProperty>},
    {"tag", attributeOf<IntProperty>},
    {"selected", attributeOf<BoolProperty>},
    {"toolTip", attributeOf<StringProperty>},
    {"alignment", attributeOf<TextAlignmentProperty>},
    {"imageScaling", attributeOf<ImageScalingProperty>},
    {"catalog", attributeOf<StringProperty>},
};

// The segment settings in the order they are written, with their setter.
struct SegmentSetter {
    std::string_view attribute;
    std::string_view method;
};
// The attribute names must match those in segmentAttributes, because the encoder uses them to look
// up a segment's properties. A name that finds no property is skipped without a message.
constexpr SegmentSetter segmentSetters[] = {
    {"enabled", "setEnabled"}, {"image", "setImage"},     {"label", "setLabel"},
    {"width", "setWidth"},     {"tag", "setTag"},         {"selected", "setSelected"},
    {"toolTip", "setToolTip"}, {"alignment", "setAlignment"}, {"imageScaling", "setImageScaling"},
};

// "method(value, forSegment: index)" as one line of the property, inside the availability check when
// one is given. A property with errors marks its line, which keeps a broken call out of the file.
CodeUnitPtr segmentCall(const Property& property, std::string_view method, const SourceCode& value,
                        std::size_t index, const AvailabilityPtr& availability)
{
    // The value is placed as finished source code, and the index is turned into a number here.
    // With the method setTag, the value 5 and the index 2, the slots give setTag(5, forSegment:
    // 2).
    const auto call = SourceCode::expand(
        "[*]([*], [*]: [*])", {SourceCode::methodName(std::string(method)), value,
                               SourceCode::argumentLabel("forSegment"), SourceCode::numericValue(std::to_string(index))});
    return property.codeUnitFor(call, availability);
}

}  // namespace

std::shared_ptr<Property> SegmentImageReferenceElement::propertyForAttribute(const AttributeType& attribute,
                                                                             const std::string& value)
{
    // Returning a property claims the attribute, so the base class is not asked about it, while
    // its type keeps it out of the code.
    if (attribute.attributeName() == "variableValue")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return ImageReferenceElement::propertyForAttribute(attribute, value);
}

SegmentDistributionProperty::SegmentDistributionProperty(const Element& element, std::string value,
                                                         const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The value is mapped during construction because the attribute row for this type passes no
    // table.
    mapValue(distributionTable);
}

void SegmentedCellElement::prepareAsColumnCell(bool isColumnCell)
{
    if (!isColumnCell)
        return;
    // Only the encodable trait is cleared; the property stays on the cell and can still be found.
    // A cell without a distribution is left as it is.
    if (auto distribution = propertyFor<SegmentDistributionProperty>())
        clearTrait(*distribution, PropertyTraits::isEncodableProperty);
}

std::shared_ptr<Property> SegmentedCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return ActionCellElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SegmentedCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "segments")
        return ActionCellElement::elementForNode(node);
    // The list is kept for later use and also returned, so that the child pass fills it. A second
    // "segments" child would replace the first.
    segments_ = makeElement<AK::SegmentsElement>(node, context());
    return segments_;
}

namespace AK {

std::shared_ptr<Property> SegmentedControlElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    // springLoaded belongs to the control's own tag, unlike the tracking mode, style and
    // distribution, which are read from the cell.
    if (auto property = propertyFromTable(controlAttributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SegmentedControlElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "segmentedCell")
        return adopt(makeElement<SegmentedCellElement>(node, context()));
    return AKControlElement::elementForNode(node);
}

std::shared_ptr<Property> SegmentElement::attributeProperty(std::string_view attribute) const
{
    const auto& all = properties();
    // The search runs from the back, so the property added last wins if an attribute has produced
    // more than one. Properties without an attribute are passed over, and the pointer is tested
    // before its name is read.
    for (auto property = all.rbegin(); property != all.rend(); ++property) {
        if ((*property)->attribute() && (*property)->attribute()->attributeName() == attribute)
            return *property;
    }
    return nullptr;
}

std::shared_ptr<Property> SegmentElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(segmentAttributes, *this, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SegmentElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    // A "nil" child gets an element of its own but is not remembered by the segment, so it adds
    // nothing to the segment's calls.
    if (tag == "nil")
        return makeElement<NilElement>(node, context());
    if (tag != "imageReference")
        return NonEncodableElement::elementForNode(node);
    imageReference_ = makeElement<SegmentImageReferenceElement>(node, context());
    // The encoder passes this availability on to segmentCall, which puts the reference's setImage
    // call inside a macOS 11.0 check. An image read from the "image" attribute takes its
    // availability from ImageEncoder instead.
    if (const auto& image = imageReference_->image())
        image->setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0}));
    return imageReference_;
}

void SegmentElement::didProcess()
{
    NonEncodableElement::didProcess();
    // The encoder later reads the catalog back from the image, so this link has to be made before
    // any code is written. A segment without an image has no use for its catalog.
    if (auto image = modelCast<ImageProperty>(attributeProperty("image")))
        image->setCatalog(modelCast<StringProperty>(attributeProperty("catalog")));
}

std::shared_ptr<Element> SegmentsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "segment")
        return TransientPropertyElement::elementForNode(node);
    // The position in this vector becomes the forSegment index, so segments must be added in
    // document order and none may be dropped: the third "segment" child is written with index 2.
    segments_.push_back(makeElement<SegmentElement>(node, context()));
    return segments_.back();
}

std::shared_ptr<PropertyEncoderType> SegmentsElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<SegmentsPropertyEncoder>(context,
                                                     std::static_pointer_cast<SegmentsElement>(shared_from_this()));
}

SegmentsPropertyEncoder::SegmentsPropertyEncoder(const EncodingContext& context, std::shared_ptr<SegmentsElement> element)
    : PropertyEncoder(context, std::move(element))
{
}

std::vector<CodeUnitPtr> SegmentsPropertyEncoder::encodeUnits()
{
    const auto list = elementAs<SegmentsElement>();
    const auto& segments = list->segments();
    if (segments.empty())
        return {};
    const auto count = SourceCode::expand(
        "[*] = [*]", {SourceCode::propertyName("segmentCount"), SourceCode::numericValue(std::to_string(segments.size()))});
    // The count has to come before the setters, because a segment index is valid only below
    // segmentCount. Three segments give segmentCount = 3, followed by calls with the indexes 0 to
    // 2.
    std::vector<CodeUnitPtr> units{std::make_shared<CodeUnit>(SourceIdentity::make(list->nodeID(), "", count))};

    for (std::size_t index = 0; index < segments.size(); ++index) {
        const auto& segment = *segments[index];
        for (const SegmentSetter& setter : segmentSetters) {
            // A setting the segment does not have writes no line. A segment with only a width and
            // a label gives two calls, setLabel first, whichever the document names first.
            const auto property = segment.attributeProperty(setter.attribute);
            if (!property)
                continue;
            // Images are taken out before the general path because one imageCode call yields both
            // the expression and the availability it needs.
            if (const auto image = modelCast<ImageProperty>(property)) {
                const ImageEncoder encoder(image->value(), list->context()->runtime(), image->catalog(),
                                           image->renderingMode(), image->symbolScale());
                const auto code = encoder.imageCode();
                units.push_back(segmentCall(*image, setter.method, code.expression, index, code.availability));
                // The marks go on the unit that was just added, so this must follow the push_back.
                // With its lines marked as errors, the refused image's call stays out of the file.
                if (encoder.hasRefusedCase()) {
                    for (const auto& line : units.back()->identities())
                        line->setHasErrors(true);
                }
                // Without this the general path below would write the same image a second time.
                continue;
            }
            const auto value = property->value(context());
            units.push_back(segmentCall(*property, setter.method, value, index, property->availability()));
        }
        // The reference comes after the table's setters, so a segment with both an image attribute
        // and an image reference gets two setImage calls, the reference's last. A reference may
        // hold no image, hence the second test.
        if (const auto& reference = segment.imageReference(); reference && reference->image()) {
            const auto& image = reference->image();
            const auto value = image->value(context());
            units.push_back(segmentCall(*image, "setImage", value, index, image->availability()));
        }
    }
    return units;
}

}  // namespace AK

}  // namespace ondrix
