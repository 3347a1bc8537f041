#pragma once
// The window of AppKit documents: its settings, content rectangle, style mask and content view. A
// top-level window is generated as an NSWindow (or NSPanel) subclass; a window inside a window controller
// as a variable of the controller. Nested here are the properties of its settings that are not plain
// attributes: the option sets written as child tags, the content border thickness and the frame autosave
// name. Its appearance is the AppKit view's (Elements/View/Properties/AppearanceTypeProperty.h).

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

class BoolProperty;
class NSToolbarElement;
class RectElement;

class AKWindowElement : public AKResponderElement {
public:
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

    // Into the windows of the objects container that holds it.
    void sortInto(TopLevelObjectLists& lists) override;

    // The "rect" child with the key "contentRect".
    const std::shared_ptr<RectElement>& contentRect() const { return contentRect_; }
    void setContentRect(std::shared_ptr<RectElement> rect) { contentRect_ = std::move(rect); }
    const std::shared_ptr<WindowStyleMaskProperty>& styleMask() const { return styleMask_; }
    void setStyleMask(std::shared_ptr<WindowStyleMaskProperty> mask) { styleMask_ = std::move(mask); }
    // The "view" child with the key "contentView"; its frame and autoresizing mask produce no code.
    const std::shared_ptr<AKViewElement>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<AKViewElement> view) { contentView_ = std::move(view); }
    // Read by the initializer only.
    const std::shared_ptr<BoolProperty>& deferred() const { return deferred_; }
    void setDeferred(std::shared_ptr<BoolProperty> deferred) { deferred_ = std::move(deferred); }
    const std::shared_ptr<Element>& userDefinedRuntimeAttributes() const { return userDefinedRuntimeAttributes_; }
    void setUserDefinedRuntimeAttributes(std::shared_ptr<Element> element)
    {
        userDefinedRuntimeAttributes_ = std::move(element);
    }
    // The "toolbar" child, generated as a class of its own that the window creates.
    const std::shared_ptr<NSToolbarElement>& toolbar() const { return toolbar_; }
    const std::shared_ptr<Element>& accessibility() const { return accessibility_; }
    void setAccessibility(std::shared_ptr<Element> element) { accessibility_ = std::move(element); }
    // The deferral flag of the window's creation: the "deferred" attribute, true without one.
    bool isDeferred() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The option sets, the size limits and the collection behaviour; nothing else, and no fallback.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // The "contentRect" and "screenRect" rectangles, neither encoded as an element.
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;
    // The content border thickness and the canvas location.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // A WindowInitializer: the four-argument creation, or the super call of the window's own class.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // "init()", then the "required init?(coder:)" every NSWindow subclass must have.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Drops the content view's frame and autoresizing mask, names the window and applies the panel rule:
    // the custom class "NSPanel" becomes the framework class.
    void didProcess() override;

private:
    std::shared_ptr<RectElement> contentRect_;
    std::shared_ptr<WindowStyleMaskProperty> styleMask_;
    std::shared_ptr<AKViewElement> contentView_;
    std::shared_ptr<BoolProperty> deferred_;
    std::shared_ptr<Element> userDefinedRuntimeAttributes_;
    std::shared_ptr<Element> accessibility_;
    std::shared_ptr<NSToolbarElement> toolbar_;
};

}  // namespace ondrix
