// The method renderer's output inside a class, parsed by swiftc.

#include "OndrixKit/Generation/Context/MethodTemplate.h"
#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

#include "Foundation/Date.h"
#include "TestSupport/SwiftParse.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

// Wraps the code as a unit with the fixed name "n". The flag marks the line as having errors,
// which lets the test mix flagged and ordinary lines.
CodeUnitPtr statement(SourceCode code, bool hasErrors = false) {
    auto line = SourceIdentity::make("n", std::move(code));
    line->setHasErrors(hasErrors);
    return std::make_shared<CodeUnit>(line);
}

// Makes "variable.property = value"; the value comes in as finished code, so the caller chooses
// the kind of literal.
SourceCode assignment(const std::string& variable, const std::string& property, SourceCode value) {
    return SourceCode::expand("[*].[*] = [*]", {SourceCode::variableName(variable), SourceCode::propertyName(property),
                                                std::move(value)});
}

// Makes one comparison on traitCollection, with the value as an enumeration case, for use as a
// condition of a variation group.
SourceCode trait(const std::string& name, const std::string& value) {
    return SourceCode::expand("[*].[*] == [*]", {SourceCode::variableName("traitCollection"),
                                                 SourceCode::propertyName(name), SourceCode::enumerationValue(value)});
}

// Surrounds the rendered methods with an import and a UIView subclass, so that the parser gets a
// complete source text in which an override and a super call have their place.
std::string classText(const std::vector<MethodTemplate>& methods, const EncodingContext& settings) {
    std::string text = "import UIKit\n\nclass Sample: UIView {\n";
    for (const auto& method : methods) {
        const auto lines = methodLines(method, settings);
        // A method that renders no lines is skipped before the separating blank line is added, so
        // it leaves no trace in the text.
        if (lines.empty()) continue;
        text += "\n";
        // Empty lines get no indent, which avoids trailing spaces; the others are moved one level
        // into the class.
        for (const auto& line : lines)
            text += (line->code().isEmpty() ? "" : settings.indent()) + line->code().string() + "\n";
    }
    return text + "}\n";
}

TEST(ContextSwiftParse, SetUpMethodsWithConditionsAreValidSwift) {
    ONDRIX_NEED_SWIFTC();
    auto documentContext = std::make_shared<DocumentContext>(TargetRuntime::iOS);
    auto root = makeElement<ObjectElement>(std::make_shared<qo::TagNode>(qo::TagType("view"), qo::NodeAttributes{}, qo::NodeLocalion{0, 0}),
                                           documentContext);
    // The date, locale and time zone are fixed, so the settings are the same on each run.
    UnitGeneratorContext context(root, EncodingSettings("A", "C", "P", Date(0), "en_GB", "Europe/London"));

    // An ordinary line and one flagged with errors share this group, so the parsed text comes from
    // a mixture of both.
    context.addStatements({statement(assignment("button", "isHidden", SourceCode::booleanValue(true))),
                           statement(assignment("button", "alpha", SourceCode::numericValue("0.5")), true)});
    // The quotation marks and the line break must be escaped in the literal; written raw, they
    // would end it early or split it over two lines, and parsing would fail.
    context.addStatements({statement(assignment("label", "text", SourceCode::stringValue("say \"hi\"\n")))});
    context.addStatements({statement(SourceCode::expand("[*]([*])", {SourceCode::methodName("addSubview"),
                                                                     SourceCode::variableName("button")}))});
    // Two traits in one group make the renderer combine two comparisons into a condition.
    context.addVariationGroups({StatementsGroup({statement(assignment("button", "isHidden", SourceCode::booleanValue(false)))},
                                                {trait("horizontalSizeClass", "compact"), trait("verticalSizeClass", "regular")})});
    // The only statement of this layout group is flagged with errors, which the check on
    // "setupLayout" below depends on.
    context.addLayoutGroups({StatementsGroup({statement(assignment("button", "alpha", SourceCode::numericValue("1")), true)})}, {});
    auto loadView = std::make_shared<MethodTpl>("layoutSubviews", std::nullopt, AccessLevel::internal);
    // This method brings its own content: it is an override with a super call and one statement at
    // the bottom, unlike the groups added above.
    loadView->setOverride(true);
    loadView->setSuperCall(SourceCode::expand("super.[*]()", {SourceCode::methodName("layoutSubviews")}));
    loadView->statementsBottom() = {statement(assignment("label", "alpha", SourceCode::numericValue("1")))};
    context.addMethods({loadView});

    // Rendering comes after all groups and methods have been added, so one text covers them
    // together.
    const auto text = classText(context.methodTemplates(), context.settings());
    // With its single layout statement flagged, the text must not mention setupLayout at all,
    // neither as a method nor as a call.
    EXPECT_EQ(text.find("setupLayout"), std::string::npos);
    const auto result = testsupport::swiftParseSources({{"Sample.swift", text}});
    // A failure prints the diagnostics together with the generated source, so that the reported
    // positions can be looked up.
    EXPECT_TRUE(result.ok) << result.diagnostics << "\n" << text;
}

}  // namespace
}  // namespace ondrix
