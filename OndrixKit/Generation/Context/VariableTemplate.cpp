/*
 * Turns a declared variable into the unit that writes it. The element's initializer chooses the
 * form: without an availability the result is one lazy var line, with one it is a store and a
 * computed property that fills the store on first read. Both take the name from the element's
 * variable at the time of the call, so renaming has to be finished before.
 */
#include "OndrixKit/Generation/Context/VariableTemplate.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"

#include <string_view>

namespace ondrix {
namespace {

// The template of a lazy variable with its access level in front.
std::string_view lazyDeclaration(AccessLevel level) {
    // There is no default case: internal leaves the switch and gets the bare template at the end.
    switch (level) {
    case AccessLevel::internal: break;
    case AccessLevel::private_: return "private lazy var [*] = [*]";
    case AccessLevel::privateSet: return "private(set) lazy var [*] = [*]";
    }
    return "lazy var [*] = [*]";
}

CodeUnitPtr guardedDeclaration(const VariableTpl& variable, const std::string& name, const SourceCode& value,
                               const Availability& availability, const EncodingContext& settings) {
    const auto& element = *variable.element();
    const auto step = SourceCode::whitespace(settings.indent());
    // For a variable "menu2" the store is "_menu2", and only the computed property's code refers
    // to it.
    const auto store = SourceCode::variableName("_" + name);
    const auto type = SourceCode::systemClassName(element.superClass());
    const auto nodeID = element.nodeID();
    const auto line = [&](SourceCode code) { return SourceIdentity::make(nodeID, std::move(code)); };

    const auto access = variable.accessLevel() == AccessLevel::internal ? SourceCode::empty()
                                                                         : SourceCode::expand("private ");
    // Swift does not accept an availability newer than the deployment target on a stored property.
    // The attribute therefore stands directly above the computed property, and the store is typed
    // "Any?" so that it names no type that may be unavailable.
    return std::make_shared<CodeUnit>(std::vector<SourceIdentityPtr>{
        line(SourceCode::expand("private var [*]: [*]?", {store, SourceCode::systemClassName("Any")})),
        line(availability.encode(AvailabilityMode::attribute)),
        line(access + SourceCode::expand("var [*]: [*] {", {SourceCode::variableName(name), type})),
        line(step + SourceCode::expand("if [*] == nil {", {store})),
        line(step + step + SourceCode::expand("[*] = [*]", {store, value})),
        line(step + SourceCode::rightCurlyBracket()),
        line(step + SourceCode::expand("[*] [*] as! [*]", {SourceCode::keyword("return"), store, type})),
        line(SourceCode::rightCurlyBracket()),
    });
}

}  // namespace

CodeUnitPtr variableUnit(const VariableTemplate& variable, const EncodingContext& settings) {
    const auto& declaration = *variable.variable();
    const auto& element = declaration.element();
    const auto name = element->variable().text();
    const auto initializer = element->makeInitializer(settings);
    const auto id = initializer->id();
    if (const auto availability = initializer->availability())
        return guardedDeclaration(declaration, name, id->code(), *availability, settings);

    // With the name "menu2" and private_ access the line becomes "private lazy var menu2 = "
    // followed by the initializer's code.
    const auto variableName = SourceCode::variableName(name);
    // An initializer that had to stand in for a refused value keeps its mark.
    return std::make_shared<CodeUnit>(
        id->withCode(SourceCode::expand(lazyDeclaration(declaration.accessLevel()), {&variableName, &id->code()})));
}

}  // namespace ondrix
