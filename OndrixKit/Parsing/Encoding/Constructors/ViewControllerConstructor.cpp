/*
 * Writes a view controller's initializer, whose header and super arguments both depend on the
 * configuration. encode and superCallArguments each test it, and the two choices have to agree,
 * since the overridden form passes on parameters that only its header declares.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"

#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

SourceCode argumentPair(const SourceCode& nibName, const SourceCode& bundle)
{
    return SourceCode::methodParameter("nibName", nibName) + SourceCode::comma() + SourceCode::space() +
           SourceCode::methodParameter("bundle", bundle);
}

}  // namespace

std::vector<SourceIdentityPtr> ViewControllerConstructor::encode() const
{
    const bool overrides = configuration() == Configuration::overridden;
    const auto header =
        overrides ? SourceCode::expand("[*] init([*]: [*]?, [*]: [*]?) {",
                                       {SourceCode::keyword("override"), SourceCode::argumentLabel("nibName"),
                                        SourceCode::systemClassName("String"), SourceCode::argumentLabel("bundle"),
                                        SourceCode::systemClassName("Bundle")})
                  : SourceCode::expand("init() {");
    // Kept in a named local because expand receives its address on the next line.
    const auto arguments = superCallArguments();
    const auto superCall = SourceCode::expand("super.init([*])", {&arguments});
    return linesAround(header, unlinkedLine(indent(2) + superCall));
}

SourceCode ViewControllerConstructor::superCallArguments() const
{
    // These variable names must match the labels in the overriding header, where each label also
    // serves as the parameter's name. nibName_ and nibBundleIdentifier_ are not used in this form.
    if (configuration() == Configuration::overridden)
        return argumentPair(SourceCode::variableName("nibName"), SourceCode::variableName("bundle"));
    // Each argument falls back to nil on its own: a nib name without a bundle identifier gives the
    // name's value followed by "bundle: nil".
    const auto nibName = nibName_ ? nibName_->value(context()) : SourceCode::nil();
    const auto bundle = nibBundleIdentifier_
                            ? SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("Bundle"),
                                                                   SourceCode::argumentLabel("identifier"),
                                                                   nibBundleIdentifier_->value(context())})
                            : SourceCode::nil();
    return argumentPair(nibName, bundle);
}

}  // namespace ondrix
