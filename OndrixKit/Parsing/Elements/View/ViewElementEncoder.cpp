/*
 * Writes the code of one view into the generator context. The inherited object encoding comes
 * first, followed by subview additions, gesture recognizers and the child parts that write
 * variations. The steps share nothing but the view element and the context, so the order of calls
 * in encode decides the order in which statements are handed over. Whether the view is the root of
 * the generated class decides if a statement needs the view's variable in front.
 */
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewEncodingPart.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/VariableTpl.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

ViewElementEncoder::ViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context) {}

std::shared_ptr<ViewElement> ViewElementEncoder::view() const
{
    return elementAs<ViewElement>();
}

CodeUnitPtr ViewElementEncoder::statement(SourceCode code) const
{
    // The identifier is the view's own, even when the statement concerns a subview or a
    // recognizer, so these lines are attributed to the parent that makes the call.
    return std::make_shared<CodeUnit>(SourceIdentity::make(element()->nodeID(), std::move(code)));
}

void ViewElementEncoder::encode()
{
    ObjectElementEncoder::encode();
    subviewStatements();
    gestureRecognizerStatements();
    encodeVariations();
}

std::vector<std::shared_ptr<ConstructorType>> ViewElementEncoder::constructors()
{
    // Only a root is a generated class of its own; a nested view is a member of another class and
    // has nothing to construct here.
    if (!element()->traits().contains(ElementTraits::isRoot))
        return {};
    return element()->makeConstructors(context().settings());
}

void ViewElementEncoder::subviewStatements()
{
    const auto parent = view();
    const bool isRoot = parent->traits().contains(ElementTraits::isRoot);
    std::vector<CodeUnitPtr> statements;
    for (const auto& subview : parent->subviews()) {
        // Without a variable there is no name to pass to the addition, so such a child gets no
        // statement.
        if (!subview->traits().contains(ElementTraits::definesVariable))
            continue;
        auto addition = parent->subviewAddition(*subview);
        // In the root's own class the call needs no receiver. Elsewhere the parent's variable and
        // a dot go in front, giving for example "stackView." before the addition.
        statements.push_back(statement(isRoot ? std::move(addition)
                                              : parent->variable().code() + SourceCode::dot() + addition));
    }
    context().addStatements(std::move(statements));
}

void ViewElementEncoder::gestureRecognizerStatements()
{
    const auto parent = view();
    if (!parent->connections())
        return;
    std::vector<std::shared_ptr<ObjectElement>> recognizers;
    for (const auto& recognizer : parent->gestureRecognizers()) {
        // The same toolkit-class test guards the naming in the view's preparation, so a recognizer
        // that was skipped there is not written here either.
        if (recognizer->hasToolkitClass())
            recognizers.push_back(recognizer);
    }

    std::vector<VariableTplPtr> declarations;
    std::vector<CodeUnitPtr> propertyStatements;
    for (const auto& recognizer : recognizers) {
        // Declarations are collected here but handed over last, after the property and attachment
        // statements.
        declarations.push_back(std::make_shared<VariableTpl>(recognizer, recognizer->accessLevel()));
        const auto prefix = SourceCode::propertyName(recognizer->variable().text()) + SourceCode::dot();
        std::vector<CodeUnitPtr> units;
        for (const auto& property : recognizer->encodableProperties()) {
            auto propertyUnits = property->codeUnits(context().settings());
            units.insert(units.end(), propertyUnits.begin(), propertyUnits.end());
        }
        // Sorting covers one recognizer at a time, so its statements stay together and the
        // recognizers keep their order. The prefix is added only afterwards, which leaves the sort
        // working on the bare property units.
        sortCodeUnits(units);
        for (const auto& unit : units)
            propertyStatements.push_back(unit->prepending(prefix));
    }
    context().addStatements(std::move(propertyStatements));

    const bool isRoot = parent->traits().contains(ElementTraits::isRoot);
    std::vector<CodeUnitPtr> attachments;
    // A second pass keeps the attachments apart: every recognizer's properties are handed over
    // before the first recognizer is attached.
    for (const auto& recognizer : recognizers) {
        SourceCode code;
        if (!isRoot)
            code = SourceCode::variableName(parent->variable().text()) + SourceCode::dot();
        code += SourceCode::methodName("addGestureRecognizer") + SourceCode::leftParenthesis() +
                SourceCode::variableName(recognizer->variable().text()) + SourceCode::rightParenthesis();
        attachments.push_back(statement(std::move(code)));
    }
    context().addStatements(std::move(attachments));
    context().addVariables(std::move(declarations));
}

void ViewElementEncoder::encodeVariations()
{
    const auto parent = view();
    for (const auto& part : parent->elementsFor<ViewEncodingPart>())
        part->encodeFor(*parent, context());
}

}  // namespace ondrix
