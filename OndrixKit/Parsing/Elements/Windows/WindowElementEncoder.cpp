#include "OndrixKit/Parsing/Elements/Windows/WindowElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

namespace ondrix {

WindowElementEncoder::WindowElementEncoder(std::shared_ptr<AKWindowElement> window, GeneratorContext& context)
    : ObjectElementEncoder(std::move(window), context)
{
}

void WindowElementEncoder::encode()
{
    const auto window = elementAs<AKWindowElement>();
    const bool isRoot = window->traits().contains(ElementTraits::isRoot);
    for (const auto& child : {window->userDefinedRuntimeAttributes(), window->accessibility()}) {
        if (!child)
            continue;
        if (isRoot)
            child->setTraits(child->traits() | ElementTraits::isRoot);
        else
            child->setVariable(window->variable());
    }

    // setupUI writes its groups in reverse order of arrival: handed first, the toolbar and the content
    // view's assignment come after the window's and the content view's own code. The toolbar is a class of
    // its own, under the name its file has.
    if (const auto& toolbar = window->toolbar(); toolbar && toolbar->hasToolkitClass()) {
        const auto assignment = SourceCode::expand("[*] = [*]()", {SourceCode::propertyName("toolbar"),
                                                                   SourceCode::className(toolbar->typeName())});
        context().addStatements({std::make_shared<CodeUnit>(
            SourceIdentity::make(toolbar->nodeID(), window->variableExpression() + assignment))});
    }
    if (const auto& contentView = window->contentView()) {
        const auto assignment = SourceCode::expand("[*] = [*]", {SourceCode::propertyName("contentView"),
                                                                 contentView->variable().code()});
        context().addStatements({std::make_shared<CodeUnit>(
            SourceIdentity::make(contentView->nodeID(), window->variableExpression() + assignment))});
    }
    ObjectElementEncoder::encode();
}

std::vector<std::shared_ptr<ConstructorType>> WindowElementEncoder::constructors()
{
    if (!element()->traits().contains(ElementTraits::isRoot))
        return {};
    return element()->makeConstructors(context().settings());
}

}  // namespace ondrix
