#pragma once
// The window controller of storyboards, generated as an NSWindowController subclass of its own wherever
// it sits. Its window becomes a variable of that class ("customWindow", so that it does not hide the
// inherited `window`), which "init()" assigns to `window` after "super.init(window: nil)".

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class AKWindowElement;

class WindowControllerElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<AKWindowElement>& window() const { return window_; }
    void setWindow(std::shared_ptr<AKWindowElement> window) { window_ = std::move(window); }

    std::string defaultTypeID() const override { return "WindowController"; }
    std::string systemClassName() const override { return "NSWindowController"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A WindowControllerConstructor, then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // Prepares as any object, then renames a window named "window" to "customWindow" ("customPanel").
    void prepare(FileUnitContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Adds definesFileUnit.
    void didProcess() override;

private:
    std::shared_ptr<AKWindowElement> window_;
};

// The object encoding, and always the controller's constructors.
class WindowControllerElementEncoder : public ObjectElementEncoder {
public:
    WindowControllerElementEncoder(std::shared_ptr<WindowControllerElement> controller, GeneratorContext& context);

    std::vector<std::shared_ptr<ConstructorType>> constructors() override;
};

}  // namespace ondrix
