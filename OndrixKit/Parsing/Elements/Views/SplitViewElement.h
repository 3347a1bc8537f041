#pragma once
// The "splitView" tag: an NSSplitView that adds its subviews as arranged subviews and gives each the
// holding priority its "holdingPriorities" list sets at the same index.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

#include <vector>

namespace ondrix {

class RealProperty;

class SplitViewElement : public AKViewElement {
public:
    // The "holdingPriorities" child: "setHoldingPriority(NSLayoutConstraint.Priority(250), forSubviewAt: 0)"
    // for each index that has both a subview and a priority.
    class HoldingPrioritiesElement : public TransientPropertyElement {
    public:
        using TransientPropertyElement::TransientPropertyElement;

        const std::vector<std::shared_ptr<RealProperty>>& holdingPriorities() const { return holdingPriorities_; }
        const std::vector<std::shared_ptr<ViewElement>>& views() const { return views_; }
        void setViews(std::vector<std::shared_ptr<ViewElement>> views) { views_ = std::move(views); }

        // "real" children only.
        std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

    private:
        std::vector<std::shared_ptr<RealProperty>> holdingPriorities_;
        std::vector<std::shared_ptr<ViewElement>> views_;
    };

    using AKViewElement::AKViewElement;

    const std::shared_ptr<HoldingPrioritiesElement>& holdingPriorities() const { return holdingPriorities_; }

    std::string systemClassName() const override { return "NSSplitView"; }
    std::string defaultTypeID() const override { return "SplitView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Arranges the subviews and hands them to the holding priorities.
    void didProcess() override;

private:
    std::shared_ptr<HoldingPrioritiesElement> holdingPriorities_;
};

}  // namespace ondrix
