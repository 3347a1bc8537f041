/*
 * Writes the page view controller's initializer by taking the lines of the fixed-argument
 * constructor and adjusting them. The base receives the argument list up front, while the original
 * arguments are kept for their error flags. encode then marks the super call and puts the options
 * declaration directly before it.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/PageViewControllerConstructor.h"

#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

namespace ondrix {

namespace {

// Swift requires arguments in declaration order, so "options" has to come last. It passes the
// local constant that optionsLine declares, not the dictionary itself.
std::vector<SuperArgument> superArguments(const SourceIdentity& transitionStyle,
                                          const SourceIdentity& navigationOrientation, bool hasOptions)
{
    std::vector<SuperArgument> arguments{{"transitionStyle", transitionStyle.code()},
                                         {"navigationOrientation", navigationOrientation.code()}};
    if (hasOptions)
        arguments.push_back({"options", SourceCode::variableName("options")});
    return arguments;
}

SourceCode optionsType(SwiftVersion version)
{
    // Gives [String: Any] for this one version and [UIPageViewController.OptionsKey: Any] for the
    // others. The keys written into the dictionary must follow the same split.
    if (version == SwiftVersion::v4_0_0)
        return SourceCode::expand("[[*]: [*]]", {SourceCode::systemClassName("String"), SourceCode::systemClassName("Any")});
    return SourceCode::expand("[[*].[*]: [*]]", {SourceCode::systemClassName("UIPageViewController"),
                                                 SourceCode::systemClassName("OptionsKey"),
                                                 SourceCode::systemClassName("Any")});
}

}  // namespace

// The base is initialized before the members, so both styles are dereferenced before they are
// moved from. Neither may be null; only options may.
PageViewControllerConstructor::PageViewControllerConstructor(const EncodingContext& context,
                                                             SourceIdentityPtr transitionStyle,
                                                             SourceIdentityPtr navigationOrientation,
                                                             SourceIdentityPtr options)
    : FixedArgumentsConstructor(context, superArguments(*transitionStyle, *navigationOrientation, options != nullptr)),
      transitionStyle_(std::move(transitionStyle)),
      navigationOrientation_(std::move(navigationOrientation)),
      options_(std::move(options))
{
}

SourceIdentityPtr PageViewControllerConstructor::optionsLine() const
{
    // Called only when options_ is set. The error flag is copied by hand because the new line
    // takes just the code of the options.
    auto line = unlinkedLine(indent(2) + SourceCode::expand("let [*]: [*] = [*]", {SourceCode::variableName("options"),
                                                                                  optionsType(context().swiftVersion()),
                                                                                  options_->code()}));
    line->setHasErrors(options_->hasErrors());
    return line;
}

std::vector<SourceIdentityPtr> PageViewControllerConstructor::encode() const
{
    // The position computed below relies on one header line and one line for each statement before
    // the super call. With two such statements the super call is at index 3.
    auto lines = FixedArgumentsConstructor::encode();
    // The header and the statements before the super call come first.
    const auto superLine = lines.begin() + 1 + static_cast<std::ptrdiff_t>(statementsBeforeSuper().size());
    (*superLine)->setHasErrors(transitionStyle_->hasErrors() || navigationOrientation_->hasErrors());
    // Inserting comes last because it invalidates superLine. The new line takes the super call's
    // place and pushes it down by one, so the constant is declared before it is used.
    if (options_)
        lines.insert(superLine, optionsLine());
    return lines;
}

}  // namespace ondrix
