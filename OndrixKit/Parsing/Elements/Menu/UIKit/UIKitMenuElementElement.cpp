/*
 * Keeps the title that UIKit menus and commands share and builds the text of their creation calls.
 * The title loses its encodable trait and waits in its field until an initializer asks for it.
 * Such an initializer forms its arguments one by one with the two argument helpers and passes the
 * list to creationCall, which puts it in parentheses behind the class name.
 */
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElementElement.h"

#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> UIKitMenuElementElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (attribute.attributeName() != "title")
        return ObjectElement::propertyForAttribute(attribute, value);
    title_ = std::make_shared<StringProperty>(*this, value, attribute);
    clearTrait(*title_, PropertyTraits::isEncodableProperty);
    return title_;
}

void UIKitMenuElementElement::didProcess()
{
    // The object base resets the type word and superclass to its defaults, so it must run before
    // the two setters.
    ObjectElement::didProcess();
    setTypeID("MenuElement");
    setSuperClass("UIMenuElement");
}

SourceCode labelledArgument(std::string label, const SourceCode& value)
{
    return SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel(std::move(label)), value});
}

SourceCode variablesArgument(std::string label, const std::vector<std::shared_ptr<Element>>& elements)
{
    std::vector<SourceCode> names;
    names.reserve(elements.size());
    // Variable names are read at the moment of the call, so they must be settled by then. The
    // order of the elements is kept, and an empty list still gives the label with "[]".
    for (const auto& element : elements)
        names.push_back(SourceCode::variableName(element->variable().text()));
    return SourceCode::argumentLabel(std::move(label)) + SourceCode::colon() + SourceCode::space() +
           SourceCode::leftSquareBracket() + joined(names, listSeparator()) + SourceCode::rightSquareBracket();
}

SourceIdentityPtr creationCall(const ObjectInitializer& initializer, const std::vector<SourceCode>& arguments)
{
    // The flag returned with the name decides the token kind: a custom class becomes a className
    // token, a framework class a systemClassName token. The finished call is tied to the
    // initializer's node ID.
    const auto [name, isCustom] = initializer.className();
    const auto callee = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    return SourceIdentity::make(initializer.nodeID(), callee + SourceCode::leftParenthesis() +
                                                          joined(arguments, listSeparator()) +
                                                          SourceCode::rightParenthesis());
}

}  // namespace ondrix
