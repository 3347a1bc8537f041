/*
 * Implements the "wkWebView" element once as a template over the toolkit's view base and
 * instantiates it for AppKit and UIKit. A shared description goes to KitViewElement, while the
 * template adds the configuration child, the constructors and the encoder. That encoder names the
 * configurations after the web view and then runs the common view encoding.
 */
#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewConfigurationElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

constexpr AttributeMaker flag = attributeOf<BoolProperty>;

constexpr AttributeRow webKitViewRows[] = {
    {"customUserAgent", attributeOf<StringProperty>},
    {"allowsBackForwardNavigationGestures", flag, {}, {}, nullptr, 0},
    {"allowsLinkPreview", flag},
    {"allowsMagnification", flag},
    {"magnification", attributeOf<FloatProperty>},
};

// One description serves both toolkits: the class to write, the default type ID, the module to
// import and the attribute rows.
const KitView webKitView{"WKWebView", "WebKitView", "WebKit", webKitViewRows};

}  // namespace

template <class ViewBase>
WebKitViewElementOf<ViewBase>::WebKitViewElementOf(NodeRef node, Element::ContextRef context)
    : KitViewElement<ViewBase>(std::move(node), std::move(context), webKitView)
{
}

template <class ViewBase>
std::shared_ptr<Element> WebKitViewElementOf<ViewBase>::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "wkWebViewConfiguration")
        return ViewBase::elementForNode(node);
    // The `this->` is required: context() comes from a base that depends on the template
    // parameter, so an unqualified call would not look there.
    return makeElement<WebViewConfigurationElement>(node, this->context());
}

template <class ViewBase>
std::vector<std::shared_ptr<ConstructorType>> WebKitViewElementOf<ViewBase>::makeConstructors(
    const EncodingContext& context)
{
    return withCodingConstructor(std::make_shared<WebKitViewConstructor>(context), *this, context);
}

template <class ViewBase>
std::shared_ptr<ElementEncoderType> WebKitViewElementOf<ViewBase>::makeElementEncoder(GeneratorContext& context)
{
    // The cast to ViewElement lets one encoder class serve both instantiations.
    return std::make_shared<WebKitViewElementEncoder>(std::static_pointer_cast<ViewElement>(this->shared_from_this()),
                                                      context);
}

// The header declares these instantiations extern, so this is where their code is emitted. Another
// view base needs a line here and one in the header, and these lines must follow the member
// definitions above.
template class WebKitViewElementOf<AKViewElement>;
template class WebKitViewElementOf<UKViewElement>;

WebKitViewElementEncoder::WebKitViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void WebKitViewElementEncoder::encode()
{
    // Only the first configuration is named after the web view; later ones keep the file's naming.
    const auto stem = element()->variable().text() + "Configuration";
    const auto configurations = element()->elementsFor<WebViewConfigurationElement>();
    if (!configurations.empty())
        configurations.front()->setVariable(Variable::value(stem));
    // Numbers follow the position in the list: with `webView` as the variable, an unnamed second
    // configuration becomes `webViewConfiguration2`. This must precede the base call, which
    // encodes with these names.
    nameUnnamedObjects({configurations.begin(), configurations.end()}, stem);
    ViewElementEncoder::encode();
}

}  // namespace ondrix
