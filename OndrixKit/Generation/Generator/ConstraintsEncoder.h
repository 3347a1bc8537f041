#pragma once
// Encodes the Auto Layout constraints of the views a file registered: the statements of its
// setupLayout method and those that change constraints per trait variation.
//
// Simple constraints are activated in one line each; a constraint with an identifier, a priority, an
// outlet, variations or an inactive start gets a block of its own. Item identifiers of the document
// become `self`, view variables or layout guides; an identifier that names none of them is never written.

#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ondrix {

class ConstraintElement;
class GeneratorContext;
class OutletProperty;
class ViewElement;

class ConstraintsEncoder {
public:
    struct Result {
        std::vector<StatementsGroup> layout;
        std::vector<StatementsGroup> variations;
    };

    ConstraintsEncoder(std::vector<std::shared_ptr<ViewElement>> views, GeneratorContext& context)
        : views_(std::move(views)), context_(context) {}

    // Constraints whose own code has errors are left out of the layout. An item that no look-up resolves
    // records unableToEncode on the constraint's item and leaves the constraint out too.
    Result encode();

    const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
    GeneratorContext& context() const { return context_; }

private:
    struct Status {
        std::shared_ptr<ConstraintElement> constraint;
        // False when the view's "default" variation excludes the constraint.
        bool isActive;
    };
    struct Encoded {
        SourceIdentityPtr identity;
        AvailabilityPtr availability;
    };
    struct Item {
        std::optional<SourceCode> code;
        AvailabilityPtr availability;
    };

    std::vector<Status> constraints(const ViewElement& view) const;
    bool isSimple(const Status& status) const;
    Encoded encode(const ViewElement& view, const std::shared_ptr<ConstraintElement>& constraint) const;
    // The same, with every item resolved before the expression is made, where that gives the same text;
    // none where it may not (an item that resolves to nothing, or to code holding `self` with more).
    std::optional<Encoded> encodeResolved(const ViewElement& view,
                                          const std::shared_ptr<ConstraintElement>& constraint) const;
    Item itemExpression(const ViewElement& view, const std::string& itemID) const;
    // A view of the element tree under the view (a scroll view's document view, a box's content view, an
    // arranged view), which the subview tree does not reach.
    std::shared_ptr<ViewElement> nestedView(const ViewElement& view, const std::string& itemID) const;
    std::vector<CodeUnitPtr> activationStatements(const ViewElement& view) const;
    std::vector<CodeUnitPtr> constraintBlocks(const ViewElement& view) const;
    std::vector<StatementsGroup> variationStatements(const ViewElement& view) const;
    // The document's outlets bound to the constraint.
    std::vector<std::shared_ptr<OutletProperty>> outletsOf(const ConstraintElement& constraint) const;

    std::vector<std::shared_ptr<ViewElement>> views_;
    GeneratorContext& context_;
    // The views of each holding view's element tree by identifier, made on first use.
    mutable std::map<const ViewElement*, std::unordered_map<std::string, std::shared_ptr<ViewElement>>> nestedViews_;
};

}  // namespace ondrix
