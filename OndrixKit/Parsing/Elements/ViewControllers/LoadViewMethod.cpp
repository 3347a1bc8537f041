/*
 * Wraps one given statement in a loadView override and adds that method to the generator context.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/LoadViewMethod.h"

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

namespace ondrix {

void addLoadViewMethod(SourceCode code, std::string nodeID, GeneratorContext& context)
{
    auto method = std::make_shared<MethodTpl>("loadView", std::nullopt, AccessLevel::internal);
    method->setOverride(true);
    // The body's only statement, so it has to provide the view by itself.
    method->statementsTop().push_back(std::make_shared<CodeUnit>(SourceIdentity::make(std::move(nodeID), std::move(code))));
    context.addMethods({std::move(method)});
}

}  // namespace ondrix
