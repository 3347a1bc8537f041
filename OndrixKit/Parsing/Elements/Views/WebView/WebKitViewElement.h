#pragma once
// The "wkWebView" of either toolkit: a WKWebView with its own settings and a configuration child that is
// declared as an object of its own. The twins read the same attributes and write the same code; each hands
// what it does not read to its toolkit's view base. Files holding one import WebKit.

#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"

namespace ondrix {

// What both web view elements are, over either toolkit's view base, which reads what the web view does not.
template <class ViewBase>
class WebKitViewElementOf : public KitViewElement<ViewBase> {
public:
    using typename ViewBase::NodeRef;
    WebKitViewElementOf(NodeRef node, Element::ContextRef context);

    // A "wkWebViewConfiguration" child, whatever its key.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The web view initializer, then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
};

extern template class WebKitViewElementOf<AKViewElement>;
extern template class WebKitViewElementOf<UKViewElement>;

class AKWebKitViewElement : public WebKitViewElementOf<AKViewElement> {
public:
    using WebKitViewElementOf::WebKitViewElementOf;
};

class UKWebKitViewElement : public WebKitViewElementOf<UKViewElement> {
public:
    using WebKitViewElementOf::WebKitViewElementOf;
};

// Names the first configuration child "<web view>Configuration", then encodes as a view.
class WebKitViewElementEncoder : public ViewElementEncoder {
public:
    WebKitViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
