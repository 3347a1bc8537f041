/*
 * Reads a "wkWebView" for AppKit and UIKit through one set of free functions, which both element
 * classes call. Attributes and child nodes are offered to the web view first and go to the
 * toolkit's view base only when the shared function returns null. After the base has processed the
 * element, the WebKit module is added. At encoding, the configuration children get names derived
 * from the web view's variable before the common view encoder runs.
 */
#include "OndrixKit/Parsing/Elements/Views/Web/WebKitViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/Web/WebKitViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/Web/WebViewConfigurationElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Tables/PropertyTables.h"

namespace ondrix {

namespace {

constexpr AttributeMaker flag = attributeOf<BoolProperty>;

// An attribute listed here is taken before the toolkit base sees it. Both toolkits share the rows,
// so a new row applies to AppKit and UIKit alike.
constexpr AttributeRow webKitViewRows[] = {
    {"customUserAgent", attributeOf<StringProperty>},
    {"allowsBackForwardNavigationGestures", flag, {}, {}, nullptr, 0},
    {"allowsLinkPreview", flag},
    {"allowsMagnification", flag},
    {"magnification", attributeOf<FloatProperty>},
};

}  // namespace

namespace WebKitView {

std::shared_ptr<Property> propertyForAttribute(const Element& view, const AttributeType& attribute,
                                               const std::string& value)
{
    return propertyFromTable(webKitViewRows, view, attribute, value);
}

// Null tells the caller to try its toolkit base, so it must stay the answer for every other tag.
std::shared_ptr<Element> elementForNode(const Element::NodeRef& node, const Element::ContextRef& context)
{
    if (node->tag().name() != "wkWebViewConfiguration")
        return nullptr;
    return makeElement<WebViewConfigurationElement>(node, context);
}

std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const Element& view, const EncodingContext& context)
{
    return withCodingConstructor(std::make_shared<WebKitViewConstructor>(context), view, context);
}

std::shared_ptr<ElementEncoderType> makeElementEncoder(ViewElement& view, GeneratorContext& context)
{
    // shared_from_this() requires that a shared_ptr already owns the view, so this cannot be
    // called from a constructor.
    return std::make_shared<WebKitViewElementEncoder>(std::static_pointer_cast<ViewElement>(view.shared_from_this()),
                                                      context);
}

// Each call appends an entry, so an element should come through here once, from its own
// didProcess().
void didProcess(Element& view)
{
    view.modules().push_back(Module{"WebKit"});
}

}  // namespace WebKitView

std::shared_ptr<Property> AKWebKitViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    // Asking the shared table first lets its rows take precedence over a base attribute of the
    // same name.
    if (auto property = WebKitView::propertyForAttribute(*this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> AKWebKitViewElement::elementForNode(const NodeRef& node)
{
    if (auto configuration = WebKitView::elementForNode(node, context()))
        return configuration;
    return AKViewElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> AKWebKitViewElement::makeConstructors(const EncodingContext& context)
{
    return WebKitView::makeConstructors(*this, context);
}

std::shared_ptr<ElementEncoderType> AKWebKitViewElement::makeElementEncoder(GeneratorContext& context)
{
    return WebKitView::makeElementEncoder(*this, context);
}

void AKWebKitViewElement::didProcess()
{
    // The toolkit base does its own processing first; the override adds to it and does not replace
    // it.
    AKViewElement::didProcess();
    WebKitView::didProcess(*this);
}

std::shared_ptr<Property> UKWebKitViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    if (auto property = WebKitView::propertyForAttribute(*this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> UKWebKitViewElement::elementForNode(const NodeRef& node)
{
    // Any configuration child is claimed here, and only what is left reaches the UIKit base.
    if (auto configuration = WebKitView::elementForNode(node, context()))
        return configuration;
    return UKViewElement::elementForNode(node);
}

std::vector<std::shared_ptr<ConstructorType>> UKWebKitViewElement::makeConstructors(const EncodingContext& context)
{
    return WebKitView::makeConstructors(*this, context);
}

std::shared_ptr<ElementEncoderType> UKWebKitViewElement::makeElementEncoder(GeneratorContext& context)
{
    return WebKitView::makeElementEncoder(*this, context);
}

void UKWebKitViewElement::didProcess()
{
    UKViewElement::didProcess();
    WebKitView::didProcess(*this);
}

WebKitViewElementEncoder::WebKitViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void WebKitViewElementEncoder::encode()
{
    // Only the first configuration is named after the web view; later ones keep the file's naming.
    const auto stem = element()->variable().text() + "Configuration";
    // For a web view named `webView` the first configuration becomes `webViewConfiguration`. A web
    // view without configurations skips the naming, since front() needs a non-empty list.
    const auto configurations = element()->elementsFor<WebViewConfigurationElement>();
    if (!configurations.empty())
        configurations.front()->setVariable(Variable::value(stem));
    // The braces build a list of base-class pointers, which the function takes. The first entry
    // already has a name, so a second one without a name becomes `webViewConfiguration2`. All
    // names must be set before the view is encoded below.
    nameUnnamedObjects({configurations.begin(), configurations.end()}, stem);
    ViewElementEncoder::encode();
}

}  // namespace ondrix
