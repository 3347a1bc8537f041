#pragma once
// The "scrollView" of UIKit documents and the base of the UIKit table, collection and text views: the
// scrolling, bouncing, zooming and indicator attributes, and the keyed children of the indicator insets
// and the content and frame layout guides.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class ContentLayoutGuideProperty;
class FrameLayoutGuideProperty;

class UKScrollViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    const std::shared_ptr<ContentLayoutGuideProperty>& contentLayoutGuide() const { return contentLayoutGuide_; }
    void setContentLayoutGuide(std::shared_ptr<ContentLayoutGuideProperty> guide) { contentLayoutGuide_ = std::move(guide); }
    const std::shared_ptr<FrameLayoutGuideProperty>& frameLayoutGuide() const { return frameLayoutGuide_; }
    void setFrameLayoutGuide(std::shared_ptr<FrameLayoutGuideProperty> guide) { frameLayoutGuide_ = std::move(guide); }

    std::string systemClassName() const override { return "UIScrollView"; }
    std::string defaultTypeID() const override { return "ScrollView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;

    // The keyed children of scroll views, then those all views share; the table and text views call it
    // after their own keys. The guides are stored in the element's fields.
    static std::shared_ptr<Property> scrollViewProperty(const NodeRef& node, const std::string& key,
                                                        UKScrollViewElement& element);

private:
    std::shared_ptr<ContentLayoutGuideProperty> contentLayoutGuide_;
    std::shared_ptr<FrameLayoutGuideProperty> frameLayoutGuide_;
};

// "contentInsetAdjustmentBehavior": only "never" is written.
class ContentInsetAdjustmentBehaviorProperty : public EnumerationProperty {
public:
    ContentInsetAdjustmentBehaviorProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix
