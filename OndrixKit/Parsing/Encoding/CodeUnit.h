#pragma once
// The lines of one statement or block. Subclasses wrap their lines (an availability check, a block).

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <memory>
#include <vector>

namespace ondrix {

class EncodingContext;
class CodeUnit;
using CodeUnitPtr = std::shared_ptr<CodeUnit>;

class CodeUnit {
public:
    explicit CodeUnit(SourceIdentityPtr identity) : identities_{std::move(identity)} {}
    explicit CodeUnit(std::vector<SourceIdentityPtr> identities) : identities_(std::move(identities)) {}
    virtual ~CodeUnit() = default;

    const std::vector<SourceIdentityPtr>& identities() const { return identities_; }
    void setIdentities(std::vector<SourceIdentityPtr> identities) { identities_ = std::move(identities); }

    // The lines to emit for this unit.
    virtual std::vector<SourceIdentityPtr> codeInContext(const EncodingContext& context) const;
    // A new unit of prefixed (suffixed) copies of the identities; subclasses return their own class.
    virtual CodeUnitPtr prepending(const SourceCode& prefix) const;
    virtual CodeUnitPtr appending(const SourceCode& suffix) const;
    // Replaces the identities by prefixed copies; identities shared with other units stay unchanged.
    void prepend(const SourceCode& prefix) { identities_ = prefixedIdentities(prefix); }
    // As prepending, but a plain unit that nothing else holds is changed where it stands, and so are
    // those of its lines that no other unit shares: a statement is then qualified without copies.
    static CodeUnitPtr prepended(CodeUnitPtr unit, const SourceCode& prefix);

    bool hasErrors() const;

    friend bool operator==(const CodeUnit& a, const CodeUnit& b);
    // One identity each: by text. Otherwise fewer identities first; equal counts: every text before
    // its counterpart. Not a strict weak order: sort only with sortCodeUnits.
    friend bool operator<(const CodeUnit& a, const CodeUnit& b);

protected:
    std::vector<SourceIdentityPtr> prefixedIdentities(const SourceCode& prefix) const;
    std::vector<SourceIdentityPtr> suffixedIdentities(const SourceCode& suffix) const;

private:
    std::vector<SourceIdentityPtr> identities_;
};

// Stable: a unit moves ahead of another only when it is strictly before it. Copes with the
// non-transitive code unit order.
void sortCodeUnits(std::vector<CodeUnitPtr>& units);

}  // namespace ondrix
