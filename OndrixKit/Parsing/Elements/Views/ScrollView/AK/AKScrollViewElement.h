#pragma once
// The "scrollView" of AppKit documents: an NSScrollView whose "clipView" child becomes its content view
// and whose "tableHeaderView" is reached through the document table's header view. Scrollers produce no
// code.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class AKTableViewElement;
class ClipViewElement;
class TableHeaderViewElement;

class AKScrollViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // The last "clipView" child; none without one.
    const std::shared_ptr<ClipViewElement>& clipView() const { return clipView_; }
    // The last "tableHeaderView" child; none without one.
    const std::shared_ptr<TableHeaderViewElement>& tableHeader() const { return tableHeader_; }
    // The clip view's document view when it is a table or an outline view; none otherwise.
    std::shared_ptr<AKTableViewElement> documentTable() const;

    std::string systemClassName() const override { return "NSScrollView"; }
    std::string defaultTypeID() const override { return "ScrollView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "edgeInsets" keyed "scrollerInsets" or "contentInsets"; the rest as views share them.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A ScrollViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // A header view without a table to reach it through writes nothing.
    void didProcess() override;

private:
    std::shared_ptr<ClipViewElement> clipView_;
    std::shared_ptr<TableHeaderViewElement> tableHeader_;
};

// The header view pointed at the table's "headerView?", the view encoding, then "contentView = clipView",
// which is written ahead of everything else of the scroll view.
class ScrollViewElementEncoder : public ViewElementEncoder {
public:
    ScrollViewElementEncoder(std::shared_ptr<AKScrollViewElement> element, GeneratorContext& context);

    void encode() override;
};

class ScrollerKnobStyle : public EnumerationProperty {
public:
    ScrollerKnobStyle(const Element& element, std::string value, const AttributeType& attribute);
};

class ScrollViewElasticity : public EnumerationProperty {
public:
    ScrollViewElasticity(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix
