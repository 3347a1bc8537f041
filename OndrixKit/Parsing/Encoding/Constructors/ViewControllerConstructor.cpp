#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"

#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

SourceCode optionalType(std::string name)
{
    return SourceCode::systemClassName(std::move(name)) + SourceCode::questionMark();
}

SourceCode argumentPair(const SourceCode& nibName, const SourceCode& bundle)
{
    return SourceCode::methodParameter("nibName", nibName) + SourceCode::comma() + SourceCode::space() +
           SourceCode::methodParameter("bundle", bundle);
}

}  // namespace

std::vector<SourceIdentityPtr> ViewControllerConstructor::encode() const
{
    const bool overrides = configuration() == Configuration::overridden;
    auto header = overrides ? SourceCode::keyword("override") + SourceCode::space() + SourceCode::keyword("init") +
                                  SourceCode::leftParenthesis() +
                                  argumentPair(optionalType("String"), optionalType("Bundle")) +
                                  SourceCode::rightParenthesis()
                            : SourceCode::keyword("init") + SourceCode::parentheses();
    header += SourceCode::space() + SourceCode::leftCurlyBracket();
    const auto superCall = SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
                           SourceCode::leftParenthesis() + superCallArguments() + SourceCode::rightParenthesis();
    return linesAround(header, unlinkedLine(indent(2) + superCall));
}

SourceCode ViewControllerConstructor::superCallArguments() const
{
    if (configuration() == Configuration::overridden)
        return argumentPair(SourceCode::variableName("nibName"), SourceCode::variableName("bundle"));
    const auto nibName = nibName_ ? nibName_->value(context()) : SourceCode::nil();
    const auto bundle = nibBundleIdentifier_
                            ? SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("Bundle"),
                                                                   SourceCode::argumentLabel("identifier"),
                                                                   nibBundleIdentifier_->value(context())})
                            : SourceCode::nil();
    return argumentPair(nibName, bundle);
}

}  // namespace ondrix
