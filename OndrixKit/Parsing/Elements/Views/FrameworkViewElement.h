#pragma once
// Views of other frameworks that AppKit documents place: Quartz's image-capture and image views, PDFKit's
// views, AddressBook's people picker and person views, and AVKit's player view. Each is one row of data:
// its framework class, its type word, the module the file must import, and the attributes it reads.
// The user-defaults controller among a document's objects is read and writes nothing.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <span>
#include <string_view>

namespace ondrix {

using FrameworkViewElement = KitViewElement<AKViewElement>;

class CameraDeviceViewElement : public FrameworkViewElement {
public:
    CameraDeviceViewElement(NodeRef node, ContextRef context);
};

class DeviceBrowserViewElement : public FrameworkViewElement {
public:
    DeviceBrowserViewElement(NodeRef node, ContextRef context);
};

class IKImageViewElement : public FrameworkViewElement {
public:
    IKImageViewElement(NodeRef node, ContextRef context);
};

class IKScannerDeviceViewElement : public FrameworkViewElement {
public:
    IKScannerDeviceViewElement(NodeRef node, ContextRef context);
};

class PDFViewElement : public FrameworkViewElement {
public:
    PDFViewElement(NodeRef node, ContextRef context);
};

class PDFThumbnailViewElement : public FrameworkViewElement {
public:
    PDFThumbnailViewElement(NodeRef node, ContextRef context);
};

class PersonViewElement : public FrameworkViewElement {
public:
    PersonViewElement(NodeRef node, ContextRef context);
};

class PlayerViewElement : public FrameworkViewElement {
public:
    PlayerViewElement(NodeRef node, ContextRef context);
};

class PeoplePickerViewElement : public FrameworkViewElement {
public:
    // "valueSelectionBehavior": an AddressBook constant, written without a leading dot.
    class PeoplePickerSelectionBehavior : public EnumerationProperty {
    public:
        PeoplePickerSelectionBehavior(const Element& element, std::string value, const AttributeType& attribute);

        SourceCode value(const EncodingContext& context) override;
        using EnumerationProperty::value;
    };

    // The "propertyList" child; read, never written.
    class PropertyListElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // The "mutableDictionary" of the property list.
    class MutableDictionaryElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        // "string" keyed "property" or "title", never written.
        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    };

    class DictionaryStringProperty : public KeyedElementProperty {
    public:
        using KeyedElementProperty::KeyedElementProperty;
    };

    PeoplePickerViewElement(NodeRef node, ContextRef context);

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// "userDefaultsController" among the objects: its identifier, label and shared-instance flag are read.
class UserDefaultsControllerElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
