#pragma once
// The initializers of a generated table view ("super.init(frame: CGRect(), style: .grouped)") and table
// view controller ("super.init(style: .grouped)"), both parameterless, with the style the document gives.

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

namespace ondrix {

class EnumerationProperty;

// The style passed on: the property's case on its node and attribute, or ".plain" on no node when there
// is no property or its word was refused.
SourceIdentityPtr tableStyleIdentity(const std::shared_ptr<EnumerationProperty>& style, const EncodingContext& context);

class TableViewConstructor : public FixedArgumentsConstructor {
public:
    TableViewConstructor(const EncodingContext& context, SourceIdentityPtr style);

    const SourceIdentityPtr& style() const { return style_; }

private:
    SourceIdentityPtr style_;
};

class TableViewControllerConstructor : public FixedArgumentsConstructor {
public:
    TableViewControllerConstructor(const EncodingContext& context, SourceIdentityPtr style);

    const SourceIdentityPtr& style() const { return style_; }

private:
    SourceIdentityPtr style_;
};

}  // namespace ondrix
