#pragma once
// The base of the generated classes' initializers: the statements before and after the super call,
// the access level, the header form and the run's settings, which give the indent.

#include "OndrixKit/Parsing/Encoding/AccessLevel.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"

namespace ondrix {

class EncodingContext;

class Constructor : public ConstructorType {
public:
    enum class Configuration {
        // Overrides the platform's designated initializer and passes its parameters on.
        overridden,
        // A parameterless "init()" whose super call passes fixed arguments.
        custom,
    };

    // Both lists empty, access internal. The context is the run's settings and outlives the constructor.
    Constructor(Configuration configuration, const EncodingContext& context);

    const std::vector<SourceIdentityPtr>& statementsBeforeSuper() const { return statementsBeforeSuper_; }
    void setStatementsBeforeSuper(std::vector<SourceIdentityPtr> statements) { statementsBeforeSuper_ = std::move(statements); }
    const std::vector<SourceIdentityPtr>& statementsAfterSuper() const { return statementsAfterSuper_; }
    void setStatementsAfterSuper(std::vector<SourceIdentityPtr> statements) { statementsAfterSuper_ = std::move(statements); }
    AccessLevel accessLevel() const { return accessLevel_; }
    void setAccessLevel(AccessLevel level) { accessLevel_ = level; }
    Configuration configuration() const { return configuration_; }
    const EncodingContext& context() const { return context_; }

    // No lines in the base.
    std::vector<SourceIdentityPtr> encode() const override;
    void addStatement(SourceIdentityPtr statement, bool isBeforeSuperCall) override;
    bool shouldIncludeSetupMethods() const override { return true; }

protected:
    // Copies of the chosen statements two indents deep, with their node and attribute and no error mark.
    std::vector<SourceIdentityPtr> indentedStatements(bool beforeSuper) const;
    // The header (after the indent and the access prefix), the statements before the super call, the super
    // call line, the statements after it and the closing brace.
    std::vector<SourceIdentityPtr> linesAround(const SourceCode& header, SourceIdentityPtr superCall) const;
    // The indent taken the given number of times, as plain text.
    SourceCode indent(int levels) const;

private:
    std::vector<SourceIdentityPtr> statementsBeforeSuper_;
    std::vector<SourceIdentityPtr> statementsAfterSuper_;
    AccessLevel accessLevel_ = AccessLevel::internal;
    Configuration configuration_;
    const EncodingContext& context_;
};

// The indent taken the given number of times, as plain text.
SourceCode indentation(const EncodingContext& context, int levels);
// The keyword and a blank in front of an initializer. Internal writes nothing, and so does privateSet:
// a setter's access level means nothing on an initializer and "privateSet" is no Swift keyword.
SourceCode initializerAccessPrefix(AccessLevel level);
// A line the constructor writes itself: no node, no attribute, no error mark.
SourceIdentityPtr unlinkedLine(SourceCode code);
// An initializer of one fixed statement: the declaration after the indent and the access prefix, the
// statement two indents deep, the closing brace.
std::vector<SourceIdentityPtr> singleStatementInitializer(const EncodingContext& context, AccessLevel accessLevel,
                                                          const SourceCode& declaration, const SourceCode& statement);

}  // namespace ondrix
