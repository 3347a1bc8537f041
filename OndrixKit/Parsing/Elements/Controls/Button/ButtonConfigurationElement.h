#pragma once
// A "buttonConfiguration" child of a UIKit button and its "backgroundConfiguration": written on the
// button as "configuration = UIButton.Configuration.filled()" followed by "configuration?.…" settings,
// all for iOS 15.0.

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class ImageProperty;
class StringProperty;

// "style": which factory of UIButton.Configuration makes the configuration; never assigned itself.
class ButtonConfigurationStyleProperty : public NonEncodableAttributeProperty {
public:
    enum class Style { plain, gray, tinted, filled };

    // An unknown word is recorded and reads plain.
    ButtonConfigurationStyleProperty(const Element& element, std::string value, const AttributeType& attribute);

    Style style() const { return style_; }

private:
    Style style_ = Style::plain;
};

// An "attributedString" of a configuration: built as "mutableAttributedText" and assigned to the key's
// member as "AttributedString(mutableAttributedText)", for iOS 15.0.
class ButtonConfigurationAttributedStringElement : public AttributedStringElement {
public:
    using AttributedStringElement::AttributedStringElement;

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
};

// The elements whose catalog goes to their image, read after the passes.
class ConfigurationElementBase : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }

protected:
    void didProcess() override;
    // Stores the catalog or the image and returns it; none for other attributes.
    std::shared_ptr<Property> catalogOrImage(const AttributeType& attribute, const std::string& value);
    // An "imageReference" child whose image needs iOS 15.0; none for other tags.
    std::shared_ptr<Element> imageReference(const NodeRef& node);

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<ImageProperty> image_;
};

class ButtonConfigurationElement : public ConfigurationElementBase {
public:
    using ConfigurationElementBase::ConfigurationElementBase;

    const std::shared_ptr<ButtonConfigurationStyleProperty>& style() const { return style_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // Nothing at all without a style.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<ButtonConfigurationStyleProperty> style_;
};

class BackgroundConfigurationElement : public ConfigurationElementBase {
public:
    using ConfigurationElementBase::ConfigurationElementBase;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
};

// The opening assignment, then the element's settings sorted and put behind the member's prefix, all
// for iOS 15.0. The two configurations differ in their opening and their prefix only.
class ConfigurationEncoder : public PropertyEncoder {
public:
    ConfigurationEncoder(const EncodingContext& context, std::shared_ptr<Element> element, SourceCode opening,
                         SourceCode prefix);

    std::vector<CodeUnitPtr> encodeUnits() override;

private:
    SourceCode opening_;
    SourceCode prefix_;
};

}  // namespace ondrix
