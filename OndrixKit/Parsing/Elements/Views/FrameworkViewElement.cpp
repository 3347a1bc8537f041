/*
 * Binds each framework view class to a constant description of what it reads. The constructors do
 * no work of their own: they pass the node, the context and one KitView row to the KitViewElement
 * base, so a new plain attribute needs only a new table row. The people picker goes further and
 * parses a nested chain, in which the picker builds the property list, the list builds its
 * dictionary, and the dictionary turns keyed strings into properties that are not encoded. The
 * user-defaults controller uses no table and picks its attributes by name.
 */
#include "OndrixKit/Parsing/Elements/Views/FrameworkViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AVPlayerViewControllerElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include "vynFoundationExtensions/StringExtensions.h"

#include <array>

namespace ondrix {

namespace {

constexpr std::string_view frameworksFile = "OndrixKit/Parsing/Elements/Views/FrameworkViewElement";

using Row = EnumerationProperty::Row;
using Table = EnumerationProperty::Table;
using Miss = EnumerationProperty::Miss;

// In each row the first word is the one read from the document and the second is the one
// generated. They are mostly equal here, but the selection behaviors show the difference:
// "singleValue" becomes "ABSingleValueSelection".
constexpr std::array iconMode = {Row{"icon", "icon"}};
constexpr std::array memoryBased = {Row{"memoryBased", "memoryBased"}};
constexpr std::array browserModes = {Row{"outline", "outline"}, Row{"icon", "icon"}};
constexpr std::array advancedMode = {Row{"advanced", "advanced"}};
constexpr std::array displayModes = {Row{"singlePage", "singlePage"}, Row{"twoUp", "twoUp"},
                                     Row{"twoUpContinuous", "twoUpContinuous"}};
constexpr std::array controlsStyles = {Row{"inline", "inline"}, Row{"minimal", "minimal"}, Row{"floating", "floating"},
                                       Row{"none", "none"}};
constexpr std::array selectionBehaviors = {Row{"singleValue", "ABSingleValueSelection"},
                                           Row{"multipleValue", "ABMultipleValueSelection"}};

// The attribute rows below hold the addresses of these tables, so the tables must stay at
// namespace scope, where they live as long as the rows do. A table local to a function could not
// be used this way.
constexpr Table iconModeTable{iconMode, frameworksFile, 25, Miss::unableToEncodeEnumeration};
constexpr Table memoryBasedTable{memoryBased, frameworksFile, 26, Miss::unableToEncodeEnumeration};
constexpr Table browserModeTable{browserModes, frameworksFile, 27, Miss::unableToEncodeEnumeration};
constexpr Table advancedModeTable{advancedMode, frameworksFile, 28, Miss::unableToEncodeEnumeration};
constexpr Table displayModeTable{displayModes, frameworksFile, 29, Miss::unableToEncodeEnumeration};
constexpr Table controlsStyleTable{controlsStyles, frameworksFile, 31, Miss::unableToEncodeEnumeration};

// For property classes that are used too rarely to earn a short name like the ones that follow.
template <class T>
constexpr AttributeMaker of = attributeOf<T>;
constexpr AttributeMaker flag = attributeOf<BoolProperty>;
constexpr AttributeMaker text = attributeOf<StringProperty>;
constexpr AttributeMaker real = attributeOf<FloatProperty>;
// A plain EnumerationProperty knows no words of its own, so a row with this maker also has to name
// its table in the last field.
constexpr AttributeMaker word = attributeOf<EnumerationProperty>;

// The two empty fields before a table leave the generated name and the trait edits at their
// defaults. The same attribute name can accept different words in different views: "mode" takes
// only "icon" here, while the device browser's "mode" takes "outline" as well.
constexpr AttributeRow cameraAttributes[] = {
    {"downloadAllControlLabel", text},
    {"downloadSelectedControlLabel", text},
    {"hasDisplayModeTable", flag},
    {"hasDisplayModeIcon", flag},
    {"displaysPostProcessApplicationControl", flag},
    {"displaysDownloadsDirectoryControl", flag},
    {"mode", word, {}, {}, &iconModeTable},
    {"transferMode", word, {}, {}, &memoryBasedTable},
};
constexpr AttributeRow browserAttributes[] = {
    {"displaysLocalScanners", flag},
    {"displaysNetworkCameras", flag},
    {"displaysNetworkScanners", flag},
    {"mode", word, {}, {}, &browserModeTable},
};
constexpr AttributeRow imageAttributes[] = {
    {"editable", flag},
    {"autoresizes", flag},
    {"supportsDragAndDrop", flag},
    {"doubleClickOpensImageEditPanel", flag},
    {"rotationAngle", real},
    {"zoomFactor", real},
};
constexpr AttributeRow scannerAttributes[] = {
    {"overviewControlLabel", text},
    {"scanControlLabel", text},
    {"documentName", text},
    {"hasDisplayModeAdvanced", flag},
    {"hasDisplayModeSimple", flag},
    {"displaysDownloadsDirectoryControl", flag},
    {"displaysPostProcessApplicationControl", flag},
    {"mode", word, {}, {}, &advancedModeTable},
    {"transferMode", word, {}, {}, &memoryBasedTable},
};
constexpr AttributeRow pdfAttributes[] = {
    {"scaleFactor", real},
    {"autoScales", flag},
    {"acceptsDraggedFiles", flag},
    {"displaysPageBreaks", flag},
    {"displayMode", word, {}, {}, &displayModeTable},
};
constexpr AttributeRow thumbnailAttributes[] = {
    {"maximumNumberOfColumns", of<IntProperty>},
    {"allowsDragging", flag},
};
// The thumbnail size arrives as a child node, not as an attribute, so it is matched by its "size"
// tag together with its "thumbnailSize" key.
constexpr KeyedRow thumbnailKeyedChildren[] = {
    {"size", "thumbnailSize", keyedOf<SizeProperty>},
};
// The selection behavior needs its own class and not just a word table, because it also overrides
// how the value is written.
constexpr AttributeRow pickerAttributes[] = {
    {"valueSelectionBehavior", of<PeoplePickerViewElement::PeoplePickerSelectionBehavior>},
    {"allowsMultipleSelection", flag},
    {"allowsGroupSelection", flag},
    {"autosaveName", text},
};
// The video gravity property is borrowed from the player view controller, so a change to that
// class affects this view too.
constexpr AttributeRow playerAttributes[] = {
    {"showsFrameSteppingButtons", flag},
    {"showsFullScreenToggleButton", flag},
    {"showsSharingServiceButton", flag},
    {"videoGravity", of<AVPlayerViewControllerElement::VideoGravityProperty>},
    {"controlsStyle", word, {}, {}, &controlsStyleTable},
};

// The type word is stated separately because it does not always follow from the class name:
// IKImageView goes with "QuartzImageView", and PDFView with "PDFKitView".
const KitView cameraDeviceView{"IKCameraDeviceView", "CameraDeviceView", "Quartz", cameraAttributes};
const KitView deviceBrowserView{"IKDeviceBrowserView", "DeviceBrowserView", "Quartz", browserAttributes};
const KitView imageView{"IKImageView", "QuartzImageView", "Quartz", imageAttributes};
const KitView scannerDeviceView{"IKScannerDeviceView", "ScannerDeviceView", "Quartz", scannerAttributes};
const KitView pdfView{"PDFView", "PDFKitView", "PDFKit", pdfAttributes, {}, "pdfView"};
const KitView pdfThumbnailView{"PDFThumbnailView", "PDFKitThumbnailView", "PDFKit", thumbnailAttributes,
                               thumbnailKeyedChildren, "pdfThumbnailView"};
const KitView peoplePickerView{"ABPeoplePickerView", "PeoplePickerView", "AddressBook", pickerAttributes};
// The attribute list is empty, so this view adds no attributes to those the base reads.
const KitView personView{"ABPersonView", "PersonView", "AddressBook", {}};
const KitView playerView{"AVPlayerView", "PlayerView", "AVKit", playerAttributes};

}  // namespace

// Node and context are taken by value and moved into the base, here and in the constructors below,
// so a body added later must not use the parameters.
CameraDeviceViewElement::CameraDeviceViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), cameraDeviceView)
{
}

DeviceBrowserViewElement::DeviceBrowserViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), deviceBrowserView)
{
}

IKImageViewElement::IKImageViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), imageView)
{
}

IKScannerDeviceViewElement::IKScannerDeviceViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), scannerDeviceView)
{
}

PDFViewElement::PDFViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), pdfView)
{
}

PDFThumbnailViewElement::PDFThumbnailViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), pdfThumbnailView)
{
}

PersonViewElement::PersonViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), personView)
{
}

PlayerViewElement::PlayerViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), playerView)
{
}

PeoplePickerViewElement::PeoplePickerViewElement(NodeRef node, ContextRef context)
    : FrameworkViewElement(std::move(node), std::move(context), peoplePickerView)
{
}

PeoplePickerViewElement::PeoplePickerSelectionBehavior::PeoplePickerSelectionBehavior(const Element& element,
                                                                                      std::string value,
                                                                                      const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Mapping happens during construction, once the base has taken the raw text. The table is
    // built in place because this class is named directly as the row's maker and the row passes no
    // table.
    mapValue({selectionBehaviors, frameworksFile, 33, Miss::unableToEncodeEnumeration});
}

SourceCode PeoplePickerViewElement::PeoplePickerSelectionBehavior::value(const EncodingContext&)
{
    // The mapped word is emitted as it stands: "multipleValue" is written
    // ABMultipleValueSelection. The encoding context has no influence on the result.
    return SourceCode::token(enumerationValue(), SourceCode::ID::propertyValue);
}

std::shared_ptr<Element> PeoplePickerViewElement::elementForNode(const NodeRef& node)
{
    // This tag is claimed before the base sees it; every other child goes through the usual view
    // parsing.
    if (node->tag().name() == "propertyList")
        return makeElement<PropertyListElement>(node, context());
    return FrameworkViewElement::elementForNode(node);
}

std::shared_ptr<Element> PeoplePickerViewElement::PropertyListElement::elementForNode(const NodeRef& node)
{
    // There is no fallback to the base here, so a child with another tag yields no element.
    if (node->tag().name() == "mutableDictionary")
        return makeElement<MutableDictionaryElement>(node, context());
    return nullptr;
}

std::shared_ptr<Property> PeoplePickerViewElement::MutableDictionaryElement::propertyForKeyedNode(const NodeRef& node,
                                                                                                 const std::string& key)
{
    // Both the tag and the key must match. A "string" keyed "name" gives null, and so does a
    // "title" key on a node with another tag.
    if (node->tag().name() != "string" || (key != "property" && key != "title"))
        return nullptr;
    auto property = makeProperty<DictionaryStringProperty>(*this, node, key);
    // The trait is removed before the property is handed over, so the caller receives it already
    // marked as not encodable.
    clearTrait(*property, PropertyTraits::isEncodableProperty);
    return property;
}

std::shared_ptr<Property> UserDefaultsControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                              const std::string& value)
{
    const auto& name = attribute.attributeName();
    // These three names get a property class that is not encodable by itself, so no trait has to
    // be cleared as in the dictionary above. Other names give null without asking the base.
    if (name == "id" || name == "userLabel" || name == "representsSharedInstance")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return nullptr;
}

}  // namespace ondrix
