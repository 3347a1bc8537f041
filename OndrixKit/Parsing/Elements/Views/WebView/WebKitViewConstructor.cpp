/*
 * Builds the fixed arguments of the web view's super.init call, "CGRect()" and
 * "WKWebViewConfiguration()", each a system class name followed by empty parentheses; the
 * document's own values play no part.
 */
#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewConstructor.h"

namespace ondrix {

namespace {

SourceCode newInstance(std::string className)
{
    return SourceCode::systemClassName(std::move(className)) + SourceCode::parentheses();
}

}  // namespace

WebKitViewConstructor::WebKitViewConstructor(const EncodingContext& context)
    : FixedArgumentsConstructor(context, {{"frame", newInstance("CGRect")},
                                          {"configuration", newInstance("WKWebViewConfiguration")}})
{
}

}  // namespace ondrix
