/*
 * Turns the first AppKit subview of a clip view into an assignment to documentView. Processing
 * finds that view once the base class has finished, and the encoder later reads it to write one
 * statement, so encoding relies on didProcess having run.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/ClipViewElement.h"

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow attributes[] = {
    {"drawsBackground", attributeOf<BoolProperty>},
    {"copiesOnScroll", attributeOf<BoolProperty>},
};

}  // namespace

std::shared_ptr<Property> ClipViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // The table is tried first; an attribute it doesn't hold goes on to the base class.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

void ClipViewElement::didProcess()
{
    AKViewElement::didProcess();
    // Without a subviews child documentView_ stays null, and the encoder then writes no
    // assignment.
    if (const auto& subviews = subviewsElement())
        documentView_ = subviews->elementFor<AKViewElement>();
}

std::shared_ptr<ElementEncoderType> ClipViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ClipViewElementEncoder>(std::static_pointer_cast<ClipViewElement>(shared_from_this()),
                                                    context);
}

ClipViewElementEncoder::ClipViewElementEncoder(std::shared_ptr<ClipViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void ClipViewElementEncoder::subviewStatements()
{
    const auto clip = elementAs<ClipViewElement>();
    const auto& document = clip->documentView();
    if (!document)
        return;
    // The base method is not called, so later subviews get no statement from here.
    auto code = clip->variableExpression() +
                SourceCode::expand("[*] = [*]", {SourceCode::propertyName("documentView"), document->variable().code()});
    // The unit carries the node id of the document view, not of the clip view.
    context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(document->nodeID(), std::move(code)))});
}

}  // namespace ondrix
