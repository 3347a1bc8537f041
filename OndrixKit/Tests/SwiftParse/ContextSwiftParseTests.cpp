// The method renderer's output inside a class, parsed by swiftc.

#include "OndrixKit/Generation/Context/MethodTemplate.h"
#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

#include "Foundation/Date.h"
#include "TestSupport/SwiftParse.h"

#include <gtest/gtest.h>

#include <tuple>

namespace ondrix {
namespace {

// Wraps one line in a unit of its own. The error flag sits on the line, so a method can mix
// flagged and unflagged statements.
CodeUnitPtr statement(SourceCode code, bool hasErrors = false) {
    auto line = SourceIdentity::make("n", std::move(code));
    line->setHasErrors(hasErrors);
    return std::make_shared<CodeUnit>(line);
}

// Fills the three placeholders in order: "button", "alpha" and the value 0.5 give button.alpha =
// 0.5.
SourceCode assignment(const std::string& variable, const std::string& property, SourceCode value) {
    return SourceCode::expand("[*].[*] = [*]", {SourceCode::variableName(variable), SourceCode::propertyName(property),
                                                std::move(value)});
}

// Builds an equality test on a property of traitCollection, used as one condition of a variation
// group.
SourceCode trait(const std::string& name, const std::string& value) {
    return SourceCode::expand("[*].[*] == [*]", {SourceCode::variableName("traitCollection"),
                                                 SourceCode::propertyName(name), SourceCode::enumerationValue(value)});
}

// A button whose initializer needs iOS 15 when `isGuarded` is set.
class Button : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
    std::string systemClassName() const override { return "UIButton"; }
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override {
        // Differs from the plain initializer only in its availability, and inherits the
        // constructors so that both are made from the same arguments.
        struct Guarded : ObjectInitializer {
            using ObjectInitializer::ObjectInitializer;
            AvailabilityPtr availability() const override {
                return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
            }
        };
        // The initializer takes a shared pointer to its element, so the button must already be
        // owned by one; makeElement sees to that in the test.
        auto self = std::static_pointer_cast<ObjectElement>(shared_from_this());
        if (isGuarded) return std::make_shared<Guarded>(self, context);
        return std::make_shared<ObjectInitializer>(self, context);
    }
    // Read each time an initializer is made, so it has to be set before the variable is rendered.
    bool isGuarded = false;
};

// Assembles the class in the order variables, then methods, each line one indent step deep. It
// stands in for the surrounding class text, so the test covers what the context and the renderers
// produce.
std::string classText(const UnitGeneratorContext& context) {
    const auto& settings = context.settings();
    std::string text = "import UIKit\n\nclass Sample: UIView {\n";
    for (const auto& variable : context.variableTemplates()) {
        const auto unit = variableUnit(variable, settings);
        for (const auto& line : unit->identities())
            text += settings.indent() + line->code().string() + "\n";
    }
    const auto methods = context.methodTemplates();
    for (const auto& method : methods) {
        const auto lines = methodLines(method, settings);
        // A method that renders to nothing is skipped before the blank line is added, so it leaves
        // no gap in the class.
        if (lines.empty()) continue;
        text += "\n";
        // Empty lines get no indent and so carry no trailing spaces.
        for (const auto& line : lines)
            text += (line->code().isEmpty() ? "" : settings.indent()) + line->code().string() + "\n";
    }
    return text + "}\n";
}

// Fills one generator context with each kind of content it takes, renders the whole class once and
// parses it.
TEST(ContextSwiftParse, VariablesAndSetUpMethodsParseAsSwift) {
    ONDRIX_NEED_SWIFTC();
    auto documentContext = std::make_shared<DocumentContext>(TargetRuntime::iOS);
    auto root = makeElement<ObjectElement>(std::make_shared<qo::TagNode>(qo::TagType("view"), qo::NodeAttributes{}, qo::NodeLocalion{0, 0}),
                                           documentContext);
    // Date, locale and time zone are fixed, so the settings do not depend on the machine that runs
    // the test.
    UnitGeneratorContext context(root, EncodingSettings("A", "C", "P", Date(0), "en_GB", "Europe/London"));

    // One block holds an ordinary statement and one flagged with an error, so the rendered method
    // has to stay valid Swift with both in it.
    context.addStatements({statement(assignment("button", "isHidden", SourceCode::booleanValue(true))),
                           statement(assignment("button", "alpha", SourceCode::numericValue("0.5")), true)});
    // The value holds quotes and a line feed, neither of which may stand raw in a single-line
    // Swift literal.
    context.addStatements({statement(assignment("label", "text", SourceCode::stringValue("say \"hi\"\n")))});
    context.addStatements({statement(SourceCode::expand("[*]([*])", {SourceCode::methodName("addSubview"),
                                                                     SourceCode::variableName("button")}))});
    // Two conditions in one group make the renderer join them, which a single trait would not
    // exercise.
    context.addVariationGroups({StatementsGroup({statement(assignment("button", "isHidden", SourceCode::booleanValue(false)))},
                                                {trait("horizontalSizeClass", "compact"), trait("verticalSizeClass", "regular")})});
    // The only layout statement is flagged with an error. The check after rendering expects the
    // class to hold neither a setupLayout method nor a call to one.
    context.addLayoutGroups({StatementsGroup({statement(assignment("button", "alpha", SourceCode::numericValue("1")), true)})}, {});
    auto loadView = std::make_shared<MethodTpl>("layoutSubviews", std::nullopt, AccessLevel::internal);
    loadView->setOverride(true);
    // The super call is given as code of its own, separate from the bottom statements set next.
    loadView->setSuperCall(SourceCode::expand("super.[*]()", {SourceCode::methodName("layoutSubviews")}));
    loadView->statementsBottom() = {statement(assignment("label", "alpha", SourceCode::numericValue("1")))};
    context.addMethods({loadView});

    // The rows vary access level and availability: a privateSet button without a guard, then a
    // private and an internal one that both need iOS 15.
    for (const auto& [name, level, isGuarded] :
         {std::tuple{"okButton", AccessLevel::privateSet, false}, std::tuple{"button", AccessLevel::private_, true},
          std::tuple{"plainButton", AccessLevel::internal, true}}) {
        auto button = makeElement<Button>(std::make_shared<qo::TagNode>(qo::TagType("button"), qo::NodeAttributes{},
                                                                        qo::NodeLocalion{0, 0}),
                                          documentContext);
        // The variable name is set on the element, since the template below is given only the
        // element and the access level.
        button->setVariable(Variable::value(name));
        button->isGuarded = isGuarded;
        context.addVariables({std::make_shared<VariableTpl>(button, level)});
    }

    const auto text = classText(context);
    EXPECT_EQ(text.find("setupLayout"), std::string::npos);
    const auto result = testsupport::swiftParseSources({{"Sample.swift", text}});
    EXPECT_TRUE(result.ok) << result.diagnostics << "\n" << text;
    // No ScopedContext owns this context, so its registry is emptied by hand. The checks above are
    // EXPECTs, which let the test reach this line after a failure.
    documentContext->removeAllElements();
}

}  // namespace
}  // namespace ondrix
