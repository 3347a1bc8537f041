#pragma once
// The legacy "webView": a UIWebView on every runtime, written with the standard view code and its own
// media, rendering, pagination and data-detector settings.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class WebViewElement : public UKViewElement {
public:
    // "paginationMode": bottomToTop, leftToRight, rightToLeft, topToBottom.
    class PaginationModeProperty : public EnumerationProperty {
    public:
        PaginationModeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "paginationBreakingMode": only "column".
    class PaginationBreakingModeProperty : public EnumerationProperty {
    public:
        PaginationBreakingModeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "UIWebView"; }
    std::string defaultTypeID() const override { return "WebView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix
