#pragma once
// The window of AppKit documents, and the properties of its settings that are not plain attributes:
// the appearance (which every AppKit view reads too), the option sets written as child tags, the
// content border thickness and the frame autosave name.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Enumeration/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/OptionSet/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

class AKWindowElement : public AKResponderElement {
public:
    // "appearanceType": "aqua" or "darkAqua", assigned to `appearance` as NSAppearance(named: .case).
    class AppearanceTypeProperty : public EnumerationProperty {
    public:
        AppearanceTypeProperty(const Element& element, std::string value, const AttributeType& attribute);

        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
    };

    // The "windowStyleMask" child: the style mask argument of the window's creation, "[.titled, …]".
    class WindowStyleMaskProperty : public FlagSetProperty {
    public:
        WindowStyleMaskProperty(const Element& element, NodeRef node, const std::string& key,
                                std::optional<std::string> name = std::nullopt);
    };

    // The "windowCollectionBehavior" child: "collectionBehavior = NSWindow.CollectionBehavior([…])", also
    // when no option is set.
    class WindowCollectionBehavior : public FlagSetProperty {
    public:
        WindowCollectionBehavior(const Element& element, NodeRef node, const std::string& key,
                                 std::optional<std::string> name = std::nullopt);

        SourceCode statement(const EncodingContext& context) override;
    };

    // The "windowPositionMask" child: read and checked, never written.
    class WindowPositionMaskProperty : public FlagSetProperty {
    public:
        WindowPositionMaskProperty(const Element& element, NodeRef node, const std::string& key,
                                   std::optional<std::string> name = std::nullopt);
    };

    // The "contentBorderThickness" child: one setContentBorderThickness call per edge it names, minY first.
    class ContentBorderThickness : public ElementProperty {
    public:
        ContentBorderThickness(NodeRef node, ContextRef context);

        const std::optional<std::string>& minY() const { return minY_; }
        const std::optional<std::string>& maxY() const { return maxY_; }

        bool processAttribute(const AttributeType& attribute, const std::string& value) override;
        // A thickness that is not a number is recorded as unableToEncode and its call left out.
        std::vector<SourceCode> statements(const EncodingContext& context) override;

    private:
        std::optional<std::string> minY_;
        std::optional<std::string> maxY_;
    };

    // "frameAutosaveName": setFrameAutosaveName(NSWindow.FrameAutosaveName("name")).
    class FrameAutosaveNameProperty : public StringProperty {
    public:
        using StringProperty::StringProperty;

        SourceCode statement(const EncodingContext& context) override;
    };

    using AKResponderElement::AKResponderElement;
};

}  // namespace ondrix
