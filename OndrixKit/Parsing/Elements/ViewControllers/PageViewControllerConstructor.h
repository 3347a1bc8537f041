#pragma once
// "init()" of a generated page view controller: the options dictionary, when the document gives one,
// then "super.init(transitionStyle:navigationOrientation:options:)" with the document's values.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class PageViewControllerConstructor : public FixedArgumentsConstructor {
public:
    // The arguments as their element made them; no options leaves the "options" argument out. An argument
    // flagged with errors flags the super line.
    PageViewControllerConstructor(const EncodingContext& context, SourceIdentityPtr transitionStyle,
                                  SourceIdentityPtr navigationOrientation, SourceIdentityPtr options);

    const SourceIdentityPtr& transitionStyle() const { return transitionStyle_; }
    const SourceIdentityPtr& navigationOrientation() const { return navigationOrientation_; }
    const SourceIdentityPtr& options() const { return options_; }

    // The header, the statements before the super call, "let options: <type> = [...]", the super call,
    // the statements after it and the closing brace.
    std::vector<SourceIdentityPtr> encode() const override;

private:
    SourceIdentityPtr optionsLine() const;

    SourceIdentityPtr transitionStyle_;
    SourceIdentityPtr navigationOrientation_;
    SourceIdentityPtr options_;
};

}  // namespace ondrix
