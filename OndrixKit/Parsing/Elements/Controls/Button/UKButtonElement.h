#pragma once
// The UIKit button: created with its button type, set up as a control, with its per-state titles and
// images, its configuration and, last, its menu.

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"

namespace ondrix {

// "buttonType": read by the initializer, never assigned. "roundedRect" is deprecated; "custom" is the
// type of a button without the attribute and is not accepted as a word.
class ButtonTypeProperty : public EnumerationProperty {
public:
    ButtonTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

// "titleLabel?.lineBreakMode = …".
class ButtonLineBreakModeProperty : public LineBreakModeProperty {
public:
    using LineBreakModeProperty::LineBreakModeProperty;

    SourceCode statement(const EncodingContext& context) override;
};

// "titleLabel?.font = …".
class ButtonFontDescriptionProperty : public FontDescriptionProperty {
public:
    using FontDescriptionProperty::FontDescriptionProperty;

    // None for a font that cannot be written.
    std::vector<SourceCode> statements(const EncodingContext& context) override;
};

class UIKitMenuElement;

namespace UK {

class ButtonElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

    // The "menu" child, also among the children.
    const std::shared_ptr<UIKitMenuElement>& menu() const { return menu_; }
    void setMenu(std::shared_ptr<UIKitMenuElement> menu) { menu_ = std::move(menu); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Insets, the title shadow offset and the title font; the rest goes to the shared keyed maker only.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // States, variations, the configuration and the menu.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A ButtonInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // A UIKitButtonElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // "UIButton" and "Button" in place of the view base's class and type word.
    void didProcess() override;

private:
    std::shared_ptr<UIKitMenuElement> menu_;
};

}  // namespace UK

// "UIButton(type: .system)": the custom class or UIButton, and the button type, ".custom" without one.
class ButtonInitializer : public ObjectInitializer {
public:
    ButtonInitializer(std::shared_ptr<UK::ButtonElement> element, const EncodingContext& context);

    // A refused type is written ".custom" and the line is marked.
    SourceIdentityPtr id() const override;
};

// The control encoding, with the menu assignment for iOS 15.0 after the actions, last of the button's lines.
class UIKitButtonElementEncoder : public UKControlElementEncoder {
public:
    UIKitButtonElementEncoder(std::shared_ptr<UK::ButtonElement> element, GeneratorContext& context);

    std::vector<CodeUnitPtr> extraStatements() override;
};

// "menu = menu" of the owner's node, in its own iOS 15.0 check; the owner's encoder qualifies it.
CodeUnitPtr menuAssignment(const Element& owner, const Element& menu);

// A trait variation of a button: the title font besides the tint and background colours.
class ButtonVariationElement : public ViewVariationElement {
public:
    using ViewVariationElement::ViewVariationElement;

    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix
