#pragma once
// The "wkWebView" of either toolkit: a WKWebView with its own settings and a configuration child that is
// declared as an object of its own. The twins read the same attributes and write the same code; each hands
// what it does not read to its toolkit's view base. Files holding one import WebKit.

#include "OndrixKit/Generation/ViewEncoding/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

// What both web view elements do, each forwarding here.
namespace WebKitView {

inline constexpr std::string_view systemClassName = "WKWebView";
inline constexpr std::string_view typeID = "WebKitView";

// The web view's own attribute; none for an attribute it does not read.
std::shared_ptr<Property> propertyForAttribute(const Element& view, const AttributeType& attribute,
                                               const std::string& value);
// A "wkWebViewConfiguration" child, whatever its key; none for another tag.
std::shared_ptr<Element> elementForNode(const Element::NodeRef& node, const Element::ContextRef& context);
// The web view initializer, then the coding one.
std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const Element& view, const EncodingContext& context);
std::shared_ptr<ElementEncoderType> makeElementEncoder(ViewElement& view, GeneratorContext& context);
void didProcess(Element& view);

}  // namespace WebKitView

class AKWebKitViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::string systemClassName() const override { return std::string(WebKitView::systemClassName); }
    std::string defaultTypeID() const override { return std::string(WebKitView::typeID); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Adds WebKit to the modules.
    void didProcess() override;
};

class UKWebKitViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return std::string(WebKitView::systemClassName); }
    std::string defaultTypeID() const override { return std::string(WebKitView::typeID); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Adds WebKit to the modules.
    void didProcess() override;
};

// Names the first configuration child "<web view>Configuration", then encodes as a view.
class WebKitViewElementEncoder : public ViewElementEncoder {
public:
    WebKitViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
