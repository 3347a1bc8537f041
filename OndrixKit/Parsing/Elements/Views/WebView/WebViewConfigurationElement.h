#pragma once
// The "wkWebViewConfiguration" of a WebKit web view and its "wkPreferences": objects of their own, each
// declared with a variable named after its owner and set up by assignments; neither is handed to its owner.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

// "wkPreferences": WKPreferences(), named by the configuration's encoder.
class WKPreferencesElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    std::string systemClassName() const override { return "WKPreferences"; }
    std::string defaultTypeID() const override { return "WebViewConfigurationPreferences"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

class WebViewConfigurationElement : public ObjectElement {
public:
    // "selectionGranularity": only "character".
    class SelectionGranularityProperty : public EnumerationProperty {
    public:
        SelectionGranularityProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // A keyed option set with a "none" member: "none" set, or no member set, writes nothing; otherwise the
    // set members as a list, "none" never among them.
    class NoneOrListProperty : public FlagSetProperty {
    public:
        using FlagSetProperty::FlagSetProperty;

    protected:
        void didValidate() override;
    };

    // "audiovisualMediaTypes" keyed "mediaTypesRequiringUserActionForPlayback".
    class AudiovisualMediaTypesProperty : public NoneOrListProperty {
    public:
        AudiovisualMediaTypesProperty(const Element& element, NodeRef node, const std::string& key,
                                      std::optional<std::string> name = std::nullopt);
    };

    // "dataDetectorTypes" keyed "dataDetectorTypes".
    class DataDetectorTypesProperty : public NoneOrListProperty {
    public:
        DataDetectorTypesProperty(const Element& element, NodeRef node, const std::string& key,
                                  std::optional<std::string> name = std::nullopt);
    };

    using ObjectElement::ObjectElement;

    // The last "wkPreferences" child; none without one.
    const std::shared_ptr<WKPreferencesElement>& preferences() const { return preferences_; }
    void setPreferences(std::shared_ptr<WKPreferencesElement> preferences) { preferences_ = std::move(preferences); }

    std::string systemClassName() const override { return "WKWebViewConfiguration"; }
    std::string defaultTypeID() const override { return "WebViewConfiguration"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Tag and key must both match.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A "wkPreferences" child is held in preferences and is not registered with the file.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<WKPreferencesElement> preferences_;
};

// Gives each object still without a name the stem followed by its 1-based place among the objects: the file
// names objects by identifier, and configurations and preferences rarely have one.
void nameUnnamedObjects(const std::vector<std::shared_ptr<ObjectElement>>& objects, const std::string& stem);

// Names the preferences "<configuration>Preferences", then encodes as an object.
class WebViewConfigurationElementEncoder : public ObjectElementEncoder {
public:
    WebViewConfigurationElementEncoder(std::shared_ptr<WebViewConfigurationElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
