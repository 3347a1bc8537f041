/*
 * Builds the expression that creates a SceneKit view, with or without a rendering API. The options
 * dictionary is a free function because the generated "init()" of a view subclass passes the same
 * dictionary to its super call.
 */
#include "OndrixKit/Parsing/Elements/Views/SCNViewInitializer.h"

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElementElement.h"
#include "OndrixKit/Parsing/Elements/Views/SceneViewElement.h"

namespace ondrix {

SourceCode renderingOptions(const RenderingAPIProperty& api)
{
    // An enumeration value brings its own leading dot, so "metal" gives
    // "SCNRenderingAPI.metal.rawValue" without a dot() before it. Both key and value end in
    // rawValue, hence the shared piece.
    const auto rawValue = SourceCode::dot() + SourceCode::propertyName("rawValue");
    return SourceCode::leftSquareBracket() + SourceCode::systemClassName("SCNView") + SourceCode::dot() +
           SourceCode::systemClassName("Option") + SourceCode::dot() + SourceCode::propertyName("preferredRenderingAPI") +
           rawValue + SourceCode::colon() + SourceCode::space() + SourceCode::systemClassName("SCNRenderingAPI") +
           SourceCode::enumerationValue(api.enumerationValue()) + rawValue + SourceCode::rightSquareBracket();
}

SourceIdentityPtr SCNViewInitializer::id() const
{
    const auto api = element()->propertyFor<RenderingAPIProperty>();
    // Without the attribute there is nothing to pass, and the plain creation expression of the
    // base is enough.
    if (!api)
        return ObjectInitializer::id();
    const auto call = creationCall(
        *this, {SourceCode::methodParameter("frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()),
                SourceCode::methodParameter("options", renderingOptions(*api))});
    auto identity = SourceIdentity::make(nodeID(), api->attributeID(), call->code());
    // A refused rendering API leaves "SCNRenderingAPI..rawValue" in the line.
    identity->setHasErrors(api->hasErrors());
    return identity;
}

}  // namespace ondrix
