#pragma once
// A "color" child: a system, catalog or named colour, or components in a colour space, read once and
// rendered as a UIColor or NSColor expression.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <string>
#include <vector>

namespace ondrix {

class ColorProperty : public KeyedElementProperty {
public:
    // The colour as read; components are attribute texts, a component written "0.0" stored as "0".
    class Color {
    public:
        enum class Kind {
            genericGamma22Gray,
            calibratedWhite,
            calibratedRGB,
            displayP3,
            customsRGB,
            adobeRGB1998,
            customWhite,
            systemColor,
            deviceRGB,
            catalogColor,
            userColor,
            systemWithCompatibilityColor,
        };

        // A white-and-alpha kind.
        static Color gray(Kind kind, std::string white, std::string alpha);
        // A red, green, blue and alpha kind.
        static Color rgb(Kind kind, std::string red, std::string green, std::string blue, std::string alpha);
        static Color system(std::string name);
        static Color catalog(std::string colorName);
        static Color user(std::string colorName);
        static Color systemWithCompatibility(std::string name, std::string compatibility);

        Kind kind() const { return kind_; }
        // white, alpha; or red, green, blue, alpha; empty for the named kinds.
        const std::vector<std::string>& components() const { return components_; }
        // The system, catalog or user colour name.
        const std::string& name() const { return name_; }
        const std::string& compatibility() const { return compatibility_; }

        friend bool operator==(const Color&, const Color&) = default;

    private:
        Color(Kind kind, std::vector<std::string> components, std::string name, std::string compatibility)
            : kind_(kind), components_(std::move(components)), name_(std::move(name)),
              compatibility_(std::move(compatibility)) {}

        Kind kind_;
        std::vector<std::string> components_;
        std::string name_;
        std::string compatibility_;
    };

    // The attribute names a colour tag may carry besides "key".
    enum class Key {
        alpha,
        white,
        colorSpace,
        customColorSpace,
        cocoaTouchSystemColor,
        systemColor,
        catalog,
        name,
        green,
        red,
        blue,
        xcode11CocoaTouchSystemColor,
    };

    ColorProperty(const Element& element, NodeRef node, const std::string& key,
                  std::optional<std::string> name = std::nullopt);

    const Color& color() const { return color_; }
    void setColor(Color color) { color_ = std::move(color); }
    // "UIColor", or "NSColor" on AppKit documents.
    const std::string& systemClassName() const { return systemClassName_; }
    void setSystemClassName(std::string name) { systemClassName_ = std::move(name); }

    std::vector<AttributeType> acceptedKeys() const override;
    // May set the availability and record an encoding error. A named colour assigned to a member that is
    // not optional falls back to the clear colour.
    SourceCode value(const EncodingContext& context) override;

    // "UIColor.systemRed": class name, dot, member as a propertyValue token.
    SourceCode memberCode(const std::string& member) const;
    // "UIColor(red: 0.5, green: 0.25, blue: 0, alpha: 1)".
    SourceCode componentsCode(const std::string& red, const std::string& green, const std::string& blue,
                              const std::string& alpha) const;

protected:
    void didValidate() override;

private:
    void readColorSpace(const qo::NodeAttributes& attributes, const std::string& colorSpace);
    void readComponents(const qo::NodeAttributes& attributes, Color::Kind kind, bool isGray, int line);
    SourceCode grayCode() const;
    SourceCode rgbCode() const;
    SourceCode systemColorCode();
    SourceCode catalogColorCode();

    Color color_ = Color::system("-");
    std::string systemClassName_ = "UIColor";
    // The element whose member the colour is assigned to; it owns this property.
    const Element* owner_;
};

}  // namespace ondrix
