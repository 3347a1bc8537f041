/*
 * Derives units with a prefix or suffix on every line, and gives units an equality and an order,
 * the latter used by sortCodeUnits. The const methods go through prefixedIdentities and
 * suffixedIdentities, which leave this unit's own list as it is. prepended is the one path here
 * that may edit lines in place, and it decides that by reference counts.
 */
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include "OndrixKit/Parsing/Encoding/StableSort.h"

#include <algorithm>
#include <typeinfo>

namespace ondrix {

std::vector<SourceIdentityPtr> CodeUnit::codeInContext(const EncodingContext&) const { return identities_; }

CodeUnitPtr CodeUnit::prepending(const SourceCode& prefix) const {
    return std::make_shared<CodeUnit>(prefixedIdentities(prefix));
}

CodeUnitPtr CodeUnit::prepended(CodeUnitPtr unit, const SourceCode& prefix) {
    // The caller has to move its pointer in: a copy kept outside raises the count to two and leads
    // to the copying path. The exact type is checked because a subclass may override prepending to
    // return its own class.
    if (unit.use_count() != 1 || typeid(*unit) != typeid(CodeUnit)) return unit->prepending(prefix);
    for (auto& identity : unit->identities_) {
        // A count of one means this list alone holds the line, so editing it cannot change another
        // unit.
        if (identity.use_count() == 1)
            identity->setCode(prefix + identity->code());
        else
            identity = identity->prepending(prefix);
    }
    return unit;
}

CodeUnitPtr CodeUnit::appending(const SourceCode& suffix) const {
    return std::make_shared<CodeUnit>(suffixedIdentities(suffix));
}

std::vector<SourceIdentityPtr> CodeUnit::prefixedIdentities(const SourceCode& prefix) const {
    std::vector<SourceIdentityPtr> result;
    result.reserve(identities_.size());
    for (const auto& identity : identities_) result.push_back(identity->prepending(prefix));
    return result;
}

std::vector<SourceIdentityPtr> CodeUnit::suffixedIdentities(const SourceCode& suffix) const {
    std::vector<SourceIdentityPtr> result;
    result.reserve(identities_.size());
    for (const auto& identity : identities_) result.push_back(identity->appending(suffix));
    return result;
}

bool CodeUnit::hasErrors() const {
    return std::any_of(identities_.begin(), identities_.end(), [](const auto& identity) { return identity->hasErrors(); });
}

bool operator==(const CodeUnit& a, const CodeUnit& b) {
    return std::equal(a.identities_.begin(), a.identities_.end(), b.identities_.begin(), b.identities_.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

bool operator<(const CodeUnit& a, const CodeUnit& b) {
    const auto& x = a.identities_;
    const auto& y = b.identities_;
    if (x.size() == 1 && y.size() == 1) return *x[0] < *y[0];
    if (x.size() != y.size()) return x.size() < y.size();
    // Example: texts (a, d) against (b, c) pass at index 0 but fail at index 1, and the reverse
    // fails at index 0, so neither unit is before the other.
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!(*x[i] < *y[i])) return false;
    }
    return true;
}

void sortCodeUnits(std::vector<CodeUnitPtr>& units) {
    stableMergeSort(units, [](const CodeUnitPtr& a, const CodeUnitPtr& b) { return *a < *b; });
}

}  // namespace ondrix
