#pragma once
// The "clipView" of an AppKit scroll view: an NSClipView whose first AppKit subview is its document
// view, assigned rather than added as a subview.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class ClipViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // The first AppKit view among the subviews; none without one.
    const std::shared_ptr<AKViewElement>& documentView() const { return documentView_; }

    std::string systemClassName() const override { return "NSClipView"; }
    std::string defaultTypeID() const override { return "ClipView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A ClipViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<AKViewElement> documentView_;
};

// "clipView.documentView = tableView" in place of the statements that add subviews.
class ClipViewElementEncoder : public ViewElementEncoder {
public:
    ClipViewElementEncoder(std::shared_ptr<ClipViewElement> element, GeneratorContext& context);

    void subviewStatements() override;
};

}  // namespace ondrix
