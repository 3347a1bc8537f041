#pragma once
// The "viewController" of UIKit documents: a UIViewController with a root view. Every child tag is
// offered to the element factory first; the first UIKit view among the children becomes the root view,
// which a root keyed "view" turns into the controller's own view.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class UKViewElement;

class UKViewControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    // The first child element that is a UIKit view; none without one.
    const std::shared_ptr<UKViewElement>& view() const { return view_; }
    void setView(std::shared_ptr<UKViewElement> view) { view_ = std::move(view); }

    std::string systemClassName() const override { return "UIViewController"; }
    std::string defaultTypeID() const override { return "ViewController"; }

    // "extendedEdge" keyed "edgesForExtendedLayout", then the freeform size; nothing else.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The controller's custom class, then the aliases of a plain root view.
    std::vector<TypeAlias> aliases() const override;
    // Adopts a root keyed "view" (a plain one is written on "view", frame and mask unwritten), prepares
    // as a controller, then renames plain views of the root's tree that would be named "view".
    void prepare(FileUnitContext& context) override;
    // A UKViewControllerEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    void adoptRootView();

    std::shared_ptr<UKViewElement> view_;
};

// The controller encoding, then "loadView" assigning a root view that is not plain, or a new instance of
// a plain root's custom class.
class UKViewControllerEncoder : public UKGenericControllerEncoder {
public:
    UKViewControllerEncoder(std::shared_ptr<UKViewControllerElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
